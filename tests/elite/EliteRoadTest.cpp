// The elite chapters in the running client against the local server: the carousel, the chapter's
// popup, a stage's dialog, the battle fought by the saved lineup and the popup opened again on
// the way back, with the fight counted on both sides.
#include "login/StageRoad.h"

#include "app/application/Startup/GameLink.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/screens/Call/PetAppearAniLayer.h"
#include "app/screens/Elite/EliteTollgateLayer.h"
#include "app/screens/Elite/EliteTollgateScene.h"
#include "app/screens/Tollgate/EliteStageDialog.h"
#include "app/screens/Tollgate/TollgateFirstkillInfoLayer.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/NewGuildeLayer.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

namespace {

constexpr int kFirstElite = 41001;
constexpr int kHidden = 41005;

// Plays through the real client with touches and then compares two sets of records: the client's,
// read through tollgate(), and the local server's, read through driver->game().
class EliteRoad : public logintest::StageRoad {
 protected:
  // A failed ASSERT leaves just the function it stands in. The wrapper passes the failure on, and
  // a fatal failure in SetUp keeps the test body from running without a login.
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(logInWinning(logintest::stageGroup(kFirstElite))); }
  app::DyTollgate& tollgate() { return driver->client().link().stage().tollgate; }
  // Gives null while another scene is in front, so the tests assert it once before they use it. It
  // is looked up on each call because a battle replaces the scene.
  app::EliteTollgateScene* carousel() {
    return dynamic_cast<app::EliteTollgateScene*>(driver->client().myApp().getCurrentView().get());
  }
  // A missing node and a node that is no Text both give an empty string, so a wrong name shows up
  // as a failed comparison and not as a crash.
  std::string textOf(engine::Node& root, const std::string& name) {
    auto* text = dynamic_cast<engine::Text*>(app::findBelow(root, name));
    return text ? text->string() : "";
  }
  // Both phases carry the same touch id and the same point, which makes them one tap without a
  // drag. The touch goes through the dispatcher, so it reaches whatever lies on top at that point.
  void tapAt(engine::Vec2 at) {
    engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Began, 1, at);
    engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Ended, 1, at);
    driver->settle();
  }
  // The chapter popup of the middle card.
  app::EliteTollgateLayer* openChapter() {
    // The result of the wait is not checked here. If the popup does not come up, the function
    // returns null and the caller's ASSERT reports it.
    tapAt({512, 320});
    driver->runUntil([] { return popup<app::EliteTollgateLayer>() != nullptr; });
    driver->settle();
    return popup<app::EliteTollgateLayer>();
  }
  // Plays the battle to its victory screen and taps it away.
  void playToVictory() {
    int frames = 0;
    // A pet reveal can come up during the battle and needs a tap to go away. It is looked for at
    // every thirtieth check, so a reveal that is still closing is not tapped again at once.
    ASSERT_TRUE(driver->runUntil(
        [&] {
          if (++frames % 30 == 0)
            if (engine::Node* reveal = popup<app::PetAppearAniLayer>()) driver->tap(*reveal);
          return driver->find("BattleSuccessLayer") != nullptr;
        },
        60000));
      ASSERT_TRUE(driver->tapVictoryWhenRevealed());
  }
  // Both sides as a won stage leaves them, without playing the battle.
  void wonBefore(int stage, int stars) {
    // The win is written on both sides, so a request the client thinks valid is valid for the
    // server too. The star list holds the met conditions by number: 3 stars give entries 1, 2 and
    // 3.
    driver->game().tollgates().recordWin(stage, stars);
    std::vector<app::StarEntry> list;
    for (int i = 1; i <= stars; ++i) list.push_back({i, false});
    tollgate().tollgateChange(stage, list);
  }
};

TEST_F(EliteRoad, AnEliteStageIsWonAndItsChapterOpensAgain) {
  ASSERT_NO_FATAL_FAILURE(enter("EliteTollgateScene"));
  ASSERT_TRUE(carousel());
  EXPECT_EQ(carousel()->carousel().currentIndex(), 1);
  EXPECT_EQ(carousel()->carousel().usableMax(), 1) << "the second chapter opens with the first one won";
  driver->screenshot("elite/carousel");

  app::EliteTollgateLayer* chapter = openChapter();
  ASSERT_TRUE(chapter) << "the middle card opens its chapter";
  EXPECT_EQ(chapter->stages(), (std::vector<int>{41001, 41002, 41003, 41004})) << "no hidden row before the fourth stage";
  driver->screenshot("elite/chapter");
  // Rows count from 1, so row 1 is stage 41001, the first entry of stages().
  chapter->tapRow(1);
  ASSERT_TRUE(driver->runUntil([] { return popup<app::TollgateEliteMessageLayer>() != nullptr; }));
  driver->settle();
  auto* dialog = popup<app::TollgateEliteMessageLayer>();
  EXPECT_EQ(dialog->stage(), kFirstElite);
  // The stage has not been fought yet and the label reads 3/3, so its first number is the tries
  // left, not the tries used.
  EXPECT_EQ(textOf(*dialog, "Text_today_num_N"), "今日次數：3/3");
  driver->screenshot("elite/stage-dialog");

  ASSERT_TRUE(driver->tap(*app::findBelow(*dialog, "Button_challenge")));
  ASSERT_TRUE(at("BattleScene")) << driver->alertText();
  ASSERT_NO_FATAL_FAILURE(playToVictory());
  ASSERT_TRUE(at("EliteTollgateScene")) << "an elite battle comes back to the elite chapters";
  ASSERT_TRUE(driver->runUntil([] { return popup<app::EliteTollgateLayer>() != nullptr; })) << "the chapter's popup opens again";
  EXPECT_EQ(popup<app::EliteTollgateLayer>()->chapter(), 20001);
  // The fought stage's id decides which chapter the scene returns to. It is back at 0 once the
  // popup is open, so a later visit is not drawn to this battle again.
  EXPECT_EQ(tollgate().current_tollgate_id, 0);
  EXPECT_GT(tollgate().getTollgateStarNum(kFirstElite), 0);
  EXPECT_EQ(tollgate().getTollgateTimes(kFirstElite), 1);
  EXPECT_EQ(tollgate().elite_tollgate_times, 1);
  EXPECT_EQ(driver->game().tollgates().stages().at(kFirstElite).stars, tollgate().getTollgateStarNum(kFirstElite));
  EXPECT_EQ(driver->game().tollgates().eliteTimes(), 1) << "client and server count the same fight";

  // The player's own first kill, watched from the stage's dialog, comes back to the chapters too.
  driver->settle();
  // The popup is fetched again because the chapter pointer from above belonged to the scene that
  // the battle replaced.
  popup<app::EliteTollgateLayer>()->tapRow(1);
  ASSERT_TRUE(driver->runUntil([] { return popup<app::TollgateEliteMessageLayer>() != nullptr; }));
  driver->settle();
  auto* firstKill = app::findBelow(*popup<app::TollgateEliteMessageLayer>(), "Text_firstkill_N");
  ASSERT_TRUE(firstKill && firstKill->isVisible());
  ASSERT_TRUE(driver->tap(*firstKill));
  ASSERT_TRUE(driver->runUntil([] { return popup<app::TollgateFirstkillInfoLayer>() != nullptr; })) << driver->alertText();
  driver->settle();
  // A replay keeps its stage in look_tollgate_id, apart from the fought stage's id. It has to be
  // cleared on the way back, and the stage's count of fights stays at 1.
  EXPECT_EQ(tollgate().look_tollgate_id, kFirstElite);
  ASSERT_TRUE(driver->tap(*app::findBelow(*popup<app::TollgateFirstkillInfoLayer>(), "Button_video")));
  ASSERT_TRUE(at("BattleScene")) << driver->alertText();
  // Nothing is tapped while the replay runs: it plays to its end and leaves the battle by itself,
  // hence the long limit.
  ASSERT_TRUE(at("EliteTollgateScene", 60000)) << "the video ends on the elite chapters";
  ASSERT_TRUE(driver->runUntil([] { return popup<app::EliteTollgateLayer>() != nullptr; }));
  EXPECT_EQ(tollgate().look_tollgate_id, 0) << "the chapter map will not reopen an elite dialog";
  EXPECT_EQ(tollgate().getTollgateTimes(kFirstElite), 1) << "watching spends no try";
}

TEST_F(EliteRoad, TheHiddenStageOpensWithTheFourthStageAndClaimsItsChapterChest) {
  // Four stages with three stars give the chapter its twelve stars. The wins are recorded before
  // the scene is entered, so the carousel opens on chapter 2 and has to be slid back to chapter 1.
  for (int stage : {41001, 41002, 41003, 41004}) wonBefore(stage, 3);
  ASSERT_NO_FATAL_FAILURE(enter("EliteTollgateScene"));
  EXPECT_EQ(carousel()->carousel().usableMax(), 2);
  EXPECT_EQ(carousel()->carousel().currentIndex(), 2) << "the furthest open chapter in the middle";
  tapAt({175, 320});
  // The index is checked after the slide has come to rest, and the tap on the chest needs chapter
  // 1 in the middle.
  driver->runUntil([&] { return !carousel()->carousel().sliding(); }, 60);
  ASSERT_EQ(carousel()->carousel().currentIndex(), 1) << "a tap on the left card slides back";
  driver->screenshot("elite/carousel-all-stars");

  // All twelve stars: the chest is claimed on the server and its rewards shown.
  ASSERT_TRUE(driver->tap("Button_chest"));
  ASSERT_TRUE(driver->runUntil([&] { return sent(game_cmd::CGetChapterReward) == 1; }, 120));
  ASSERT_TRUE(shows("RewardAlert", 300)) << driver->alertText();
  EXPECT_EQ(driver->game().tollgates().claimedChests(20001), (std::vector<int>{1}));
  // The condition stays false on purpose, so the wait runs for its whole limit and gives the
  // reward popup time before it is tapped away.
  driver->runUntil([] { return false; }, 90);
  driver->tap("RewardAlert");
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("RewardAlert") == nullptr; }, 300));

  app::EliteTollgateLayer* chapter = openChapter();
  ASSERT_TRUE(chapter);
  ASSERT_EQ(chapter->stages().size(), 5u) << "the hidden row";
  driver->screenshot("elite/chapter-hidden");
  chapter->tapRow(5);
  ASSERT_TRUE(driver->runUntil([] { return popup<app::TollgateEliteYCMessageLayer>() != nullptr; }));
  driver->settle();
  EXPECT_EQ(popup<app::TollgateEliteYCMessageLayer>()->stage(), kHidden);
  driver->screenshot("elite/hidden-dialog");

  // Won once, with its first-clear rewards and neither exp nor gold on the result.
  for (seed = 1; seed < 1000; ++seed)
    if (driver->game().decideLineupBattle(logintest::stageGroup(kHidden), seed).value_or(false)) break;
  // The seed has to be chosen before this tap starts the battle. The loop above takes the first
  // seed with which the saved lineup wins and counts an undecided battle as a loss. If none below
  // 1000 wins, the wait for the victory screen fails.
  ASSERT_TRUE(driver->tap(*app::findBelow(*popup<app::TollgateEliteYCMessageLayer>(), "Button_challenge")));
  ASSERT_TRUE(at("BattleScene")) << driver->alertText();
  EXPECT_EQ(tollgate().nExp, 0);
  EXPECT_EQ(tollgate().nGlod, 0);
  // Its first clear (40 diamonds, 3,600 gold, 5 chips of 暮色梟) and the lists of every win (3 of
  // its chips, 3 claw stones).
  EXPECT_EQ(tollgate().rewards, (std::vector<app::RewardEntry>{{1, 2, 40}, {1, 1, 3600}, {6, 2101, 5}, {6, 2101, 3}, {8, 4001, 3}}))
      << "the first-clear rewards";
  ASSERT_NO_FATAL_FAILURE(playToVictory());
  ASSERT_TRUE(at("EliteTollgateScene"));
  ASSERT_TRUE(driver->runUntil([] { return popup<app::EliteTollgateLayer>() != nullptr; }));
  // The four fights are the four wonBefore calls at the start. Winning the hidden stage adds
  // nothing to the day's elite count.
  EXPECT_EQ(tollgate().elite_tollgate_times, 4) << "a hidden stage is no elite fight";
  EXPECT_EQ(driver->game().tollgates().startRefusal(kHidden), error_message::ERROR_REQ_ID) << "won once";
}

TEST_F(EliteRoad, ARefusedChestClaimLeavesTheChestClaimable) {
  // The client believes in twelve stars the server never saw: the server refuses the chest.
  for (int stage : {41001, 41002, 41003, 41004}) {
    // Just the client's record is changed, without the server's recordWin, so the client offers
    // the chest while the server counts no stars for it.
    std::vector<app::StarEntry> stars{{1, false}, {2, false}, {3, false}};
    tollgate().tollgateChange(stage, stars);
  }
  ASSERT_NO_FATAL_FAILURE(enter("EliteTollgateScene"));
  tapAt({175, 320});
  driver->runUntil([&] { return !carousel()->carousel().sliding(); }, 60);
  ASSERT_EQ(carousel()->carousel().currentIndex(), 1);
  ASSERT_TRUE(driver->tap("Button_chest"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 300)) << "the refusal is told";
  EXPECT_TRUE(driver->game().tollgates().claimedChests(20001).empty());
  // The client must not keep the chest marked as claimed after a refusal. An empty list here means
  // that the mark was not set or was taken back.
  EXPECT_TRUE(tollgate().getChapterRewardDataIndex(20001).empty()) << "the chest is claimable again";
  EXPECT_TRUE(driver->find("Node_chest")) << "and shows so";
}

// Tutorial steps 195 and 196: the pointer on the middle card opens the chapter's popup, whose
// pointer on the first row opens that stage's dialog and ends the tutorial.
TEST_F(EliteRoad, TheTutorialLeadsFromTheMiddleCardToTheFirstStagesDialog) {
  auto& player = driver->client().link().data().roleData().player_info();
  // The step is set before the scene is entered, since the scene puts up the pointer for the step
  // it finds. The reference stays in use below to watch the step move on: 195, then 196, then 0.
  player.guide = 195;
  ASSERT_NO_FATAL_FAILURE(enter("EliteTollgateScene"));
  // The touch goes to the centre of the box that the pointer itself reports, so the test follows
  // the tutorial and no fixed screen position. The ASSERT inside leaves just the lambda, so its
  // calls are wrapped.
  const auto touchPointer = [&] {
    ASSERT_TRUE(driver->runUntil([] { return app::NewGuildeLayer::current() != nullptr; }, 120));
    const engine::Rect box = app::NewGuildeLayer::touchBox();
    tapAt({box.midX(), box.midY()});
  };
  ASSERT_NO_FATAL_FAILURE(touchPointer());
  EXPECT_EQ(player.guide, 196);
  ASSERT_TRUE(driver->runUntil([] { return popup<app::EliteTollgateLayer>() != nullptr; }));
  // The popup comes to rest first, so that the second pointer's box is read where its row finally
  // lies.
  driver->settle();
  EXPECT_EQ(popup<app::EliteTollgateLayer>()->chapter(), 20001);

  ASSERT_NO_FATAL_FAILURE(touchPointer());
  EXPECT_EQ(player.guide, 0);
  ASSERT_TRUE(driver->runUntil([] { return popup<app::TollgateEliteMessageLayer>() != nullptr; }));
  EXPECT_EQ(popup<app::TollgateEliteMessageLayer>()->stage(), kFirstElite);
}

}  // namespace
