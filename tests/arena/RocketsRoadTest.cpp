// The raider event in the running client against the local server: reached by its navigation
// id, the own raider with its HP and finder, an attack fought on the server's seed and shown on
// the battle screen, the share offer on the return, the friends' raider, the point rewards
// claimed, the two boards and a raider gone by the time of the attack.
#include "login/StageRoad.h"

#include "app/base/FastGoIds.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/Rockets/RocketsRankLayer.h"
#include "app/screens/Rockets/RocketsRewardLayer.h"
#include "app/screens/Rockets/RocketsScene.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/KitData.h"
#include "arena/RankRowCard.h"

#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "packages/proto/GameCmd.h"

namespace {

using app::RocketsScene;

// Drives the raider screen by taps and named widgets, and compares what it shows with the local
// server's own state and with the number of requests sent. SetUp logs in with a fixed level and
// battle seed; each test then calls enterRaiders, which returns only after the scene is current
// and ready. raiders() casts whatever view is current, so it is null while another scene, such as
// the battle, is up. text() and visible() use it unchecked, so after a battle the test first waits
// for the scene again with at() and shown().
class RocketsRoad : public logintest::StageRoad {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [](devserver::GameServer::Options& o) {
      o.player.info.set_level(40);
      o.player.info.set_guide(0);
      o.stageBattles = packagedBattles();
      // With one constant seed and a fixed level, the fight does not depend on a random draw; the
      // tests still compute the damage from the server's HP instead of writing a number down.
      o.nextSeed = [] { return 4242; };
    }}));
    driver->settle();
  }
  RocketsScene* raiders() { return dynamic_cast<RocketsScene*>(driver->client().myApp().getCurrentView().get()); }
  // The null check comes first because the current view may still be another scene while this
  // polls.
  bool shown() { return driver->runUntil([&] { return raiders() && raiders()->ready(); }, 600); }
  // A name that is missing or is no text widget gives an empty string, so a wrong name shows up as
  // a failed comparison and not as a crash.
  std::string text(const std::string& name) {
    auto* t = dynamic_cast<engine::Text*>(raiders()->uimap().find(name));
    return t ? t->string() : "";
  }
  // Hidden and absent widgets both count as not visible.
  bool visible(const std::string& name) { return raiders()->uimap().find(name) && raiders()->uimap().find(name)->isVisible(); }
  // A fatal assertion leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE;
  // otherwise the test would go on without the scene.
  void enterRaiders() {
    app::FastGoHelper::shared().directlyGoto(app::FastGoIds::UI_ID_KZRLayer);
    ASSERT_TRUE(at("RocketsScene")) << driver->sceneName() << " " << driver->alertText();
    ASSERT_TRUE(shown());
  }
};

TEST_F(RocketsRoad, AnAttackIsReplayedAndTheFirstFightOffersToShare) {
  ASSERT_NO_FATAL_FAILURE(enterRaiders());
  auto& server = driver->game().raiders();
  ASSERT_TRUE(raiders()->raider().has_value());
  // Despite its name this node is shown while there is a raider; the last test sees it hidden once
  // the raider is gone.
  EXPECT_TRUE(visible("Node_no_raider"));
  EXPECT_EQ(text("Text_gongxun_num"), "30000/30000");
  EXPECT_EQ(text("Text_player"), "發現者：Dev Player");
  EXPECT_EQ(text("Text_gaoshi"), "好友入侵者");
  EXPECT_EQ(text("Text_clean_all_N"), "門票：5");
  EXPECT_NE(text("Text_run_time_N").find("逃跑倒數："), std::string::npos);
  EXPECT_TRUE(visible("Image_hongdian_9")) << "150 points reach the 100-point reward";
  EXPECT_FALSE(visible("TX_qipao"));
  driver->runUntil([] { return false; }, 60);
  driver->screenshot("arena/raiders");

  // Taken before the tap, so that the later check counts just the share request of this test.
  const int shares = sent(game_cmd::CShareStrike);
  ASSERT_TRUE(driver->tap("Button_atk_n"));
  ASSERT_TRUE(at("BattleScene", 600)) << driver->alertText();
  // The hub text showed 5 tickets; the normal attack costs one, which leaves 4.
  EXPECT_EQ(app::kitModel()->roleData().player_info().guard_times, 4) << "the ticket change came before the reply";
  // The server has settled the fight by the time the battle scene opens, so the damage is already
  // known here, before the playback.
  const std::int64_t dealt = 30000 - server.own()->hp;
  EXPECT_GT(dealt, 0);
  const auto ended = driver->playBattleToEnd();
  ASSERT_TRUE(ended.has_value());
  EXPECT_TRUE(*ended) << "a raider battle ends on the victory screen";
  ASSERT_TRUE(at("RocketsScene"));
  ASSERT_TRUE(shown());
  EXPECT_EQ(text("Text_gongxun_num"), std::to_string(30000 - dealt) + "/30000");
  // The first fight of the raider asks, once, whether to share it.
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 120));
  EXPECT_NE(driver->alertText().find("分享"), std::string::npos) << driver->alertText();
  ASSERT_TRUE(driver->answer("Button_YES"));
  // Waits for both sides: the server's flag proves the request was taken, the bubble that the
  // client shows the result.
  ASSERT_TRUE(driver->runUntil([&] { return server.own()->shared && visible("TX_qipao"); }, 300));
  EXPECT_EQ(sent(game_cmd::CShareStrike), shares + 1);
  driver->screenshot("arena/raiders-shared");

  // The friends' view shows the friend's shared raider; the toggle leads back.
  ASSERT_TRUE(driver->tap("Button_gaoshi"));
  // The toggle's label names the view it leads to, so reading "my raider" means the friends' view
  // is open. The raider is tested before its name is read because it may be empty while the view
  // changes.
  ASSERT_TRUE(driver->runUntil([&] { return text("Text_gaoshi") == "我的入侵者" && raiders()->raider() &&
                                             raiders()->raider()->own_player_name == "蒼月"; }, 300));
  EXPECT_FALSE(visible("TX_qipao")) << "the bubble marks the own raider only";
}

TEST_F(RocketsRoad, PointRewardsAreClaimedOnceReached) {
  ASSERT_NO_FATAL_FAILURE(enterRaiders());
  ASSERT_TRUE(driver->tap("Button_reward"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("RocketsRewardLayer") != nullptr; }, 60));
  auto* rewards = dynamic_cast<app::RocketsRewardLayer*>(driver->find("RocketsRewardLayer"));
  ASSERT_TRUE(rewards);
  // Level 40 is reward class 2: three rows of 100, 300 and 600 points for 150 points.
  ASSERT_EQ(rewards->shownRows().size(), 3u);
  // Cells stand in the order of shownRows(). Both buttons are fetched before the claim, which
  // reorders the list, so later checks go through cells() again.
  auto* first = dynamic_cast<engine::Widget*>(rewards->cells()[0].find("Button_lingqu"));
  auto* second = dynamic_cast<engine::Widget*>(rewards->cells()[1].find("Button_lingqu"));
  ASSERT_TRUE(first && second);
  // 150 points cover the row of 100 but not the one of 300.
  EXPECT_TRUE(first->isBright());
  EXPECT_FALSE(second->isBright());
  driver->runUntil([] { return false; }, 30);
  driver->screenshot("arena/raiders-rewards");
  const int claims = sent(game_cmd::CFetchStrikeReward);
  // The tap itself succeeds on the dull button; only the unchanged request count shows that it did
  // nothing.
  ASSERT_TRUE(driver->tap(*second));
  driver->settle();
  EXPECT_EQ(sent(game_cmd::CFetchStrikeReward), claims) << "a reward out of reach sends nothing";
  ASSERT_TRUE(driver->tap(*first));
  // Before the claim the last row is the unclaimed one of 600 points, so this cannot hold until
  // the claimed row has moved there.
  ASSERT_TRUE(driver->runUntil([&] { return rewards->shownRows().back().claimed; }, 300));
  EXPECT_EQ(rewards->shownRows().back().points, 100) << "the claimed row moves to the end";
  EXPECT_TRUE(rewards->cells().back().find("Image_receive")->isVisible());
  EXPECT_EQ(dynamic_cast<engine::Text*>(rewards->uimap().find("Text_loading_num"))->string(), "1/3");
  // The server records claims by config_id, and 104 is the id of the 100-point row.
  EXPECT_EQ(driver->game().raiders().claimed(), std::vector<int>{104});
  // The rows left need 300 and 600 points, so at 150 nothing is claimable any more.
  EXPECT_FALSE(visible("Image_hongdian_9")) << "the scene's red point follows the claim";
  // Claim-all with nothing else reachable changes nothing.
  ASSERT_TRUE(driver->tap("Button_receive"));
  driver->settle();
  EXPECT_EQ(rewards->shownRows().back().config_id, 104);
  EXPECT_FALSE(rewards->shownRows().front().claimed);

  ASSERT_TRUE(driver->tap(*rewards->uimap().find("Button_close")));
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("RocketsRewardLayer") == nullptr; }, 120));
  const int boards = sent(game_cmd::CGetRankList);
  ASSERT_TRUE(driver->tap("Button_rank"));
  // Board 107 fills the first tab and the tiers the third; both are waited for, as the later tab
  // changes rely on them.
  ASSERT_TRUE(driver->runUntil([&] {
    auto* rank = dynamic_cast<app::RocketsRankLayer*>(driver->find("RocketsRankLayer"));
    return rank && rank->rows(107) > 0 && rank->tierRows() > 0;
  }, 300));
  auto* rank = dynamic_cast<app::RocketsRankLayer*>(driver->find("RocketsRankLayer"));
  // Opening the popup asks for one board only. Board 108 is asked for when tab 2 is first
  // selected, which makes the second request; coming back to tab 2 adds none.
  EXPECT_EQ(sent(game_cmd::CGetRankList), boards + 1);
  rank->selectTab(2);
  ASSERT_TRUE(driver->runUntil([&] { return rank->rows(108) > 0; }, 300));
  rank->selectTab(3);
  driver->runUntil([] { return false; }, 30);
  driver->screenshot("arena/raiders-rank-tiers");
  rank->selectTab(2);
  driver->settle();
  EXPECT_EQ(sent(game_cmd::CGetRankList), boards + 2) << "the damage board is asked for once";
  driver->screenshot("arena/raiders-rank");
  // Each board row tells its score under the name.
  for (const auto& [board, label] : {std::pair{"ScrollView_integral", "積分："}, std::pair{"ScrollView_atk", "傷害："}}) {
    auto* score = rank->uimap().find(board)->findAs<engine::Text>("Texe_integral_N");
    ASSERT_NE(score, nullptr) << board << ": the row's score is no text";
    // Searching backwards from position 0 can match only at the start, so this tests that the text
    // begins with the label.
    EXPECT_EQ(score->string().rfind(label, 0), 0u) << board << ": " << score->string();
  }
  // A row's look button opens the card of that row's player over the board.
  ASSERT_NO_FATAL_FAILURE(rank_rows::expectLookOpensTheRowsCard(*driver, *rank->uimap().find("ScrollView_atk"), "Text_tiaojian", true));
}

TEST_F(RocketsRoad, ARaiderGoneByTheAttackGivesAToastAndTheOwnViewAgain) {
  ASSERT_NO_FATAL_FAILURE(enterRaiders());
  // Changes the server alone: the client still shows a living raider, so its attack button still
  // works and the refusal comes from the server.
  driver->game().raiders().own()->hp = 0;
  const int asks = sent(game_cmd::CStrikeData);
  ASSERT_TRUE(driver->tap("Button_atk_h"));
  // The refused attack makes the client ask for the raider data once more, and that answer empties
  // raider(). Waiting for the count alone could end before the answer has arrived.
  ASSERT_TRUE(driver->runUntil([&] { return sent(game_cmd::CStrikeData) == asks + 1 && !raiders()->raider(); }, 300));
  EXPECT_EQ(driver->sceneName(), "RocketsScene");
  EXPECT_FALSE(driver->alertShown()) << "a toast, not a message box";
  EXPECT_FALSE(visible("Node_no_raider"));
  EXPECT_TRUE(visible("Text_no_raider_rockets"));
  EXPECT_TRUE(visible("Button_gain"));
  driver->screenshot("arena/raiders-none");
}

}  // namespace
