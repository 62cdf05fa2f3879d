// The chapter tower in the running client against the local server: a run of chapter 1 climbed
// floor by floor (a won battle, a buff bought with its stars, a chest with a hidden chest opened
// for diamonds), then given up on the fourth floor, which ends the run on the server's reply and
// shows its summary and the discounted offer on the chapter list.
#include "login/StageRoad.h"


#include "app/application/Startup/GameLink.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Tollgate/TowerData.h"
#include "app/screens/kit/RewardAlert.h"
#include "app/screens/kit/TeamPopups.h"
#include "app/screens/kit/UiKit.h"
#include "app/screens/tower/TowerAttriLayer.h"
#include "app/screens/tower/TowerChallengeScene.h"
#include "app/screens/tower/TowerChestLayer.h"
#include "app/screens/tower/TowerMainScene.h"
#include "app/screens/tower/TowerSweepingLayer.h"
#include "pro_tower.pb.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "packages/proto/GameCmd.h"

#include "TableRows.h"
#include "support/TestFolders.h"

#include <filesystem>

namespace {

// The group floor 1 fights, as the packaged tables give it.
int firstFloorGroup() {
  // The group is read from the table and not written down here, so the prepared battle still
  // matches when floor 1's row changes. Without a row for floor 1 the result is 0.
  const nlohmann::json floors = devserver::readTable(testsupport::sourceDir() + "/res/data", "st_tower");
  const nlohmann::json* floor = devserver::findRow(floors, "config_id", 1);
  return floor ? static_cast<int>(devserver::number(*floor, "value_1")) : 0;
}

class TowerRoad : public logintest::StageRoad {
 protected:
  // An ASSERT failing inside a helper leaves that helper alone. This wrapper also ends the set-up,
  // so no test goes on with a login that failed.
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(logInWinning(firstFloorGroup(), 3)); }
  // This is the client's copy of the record. The server's own is reached through
  // driver->game().towers(), and the tests below compare or change the two separately.
  app::TowerData& tower() { return driver->client().link().stage().tower; }
  std::int64_t diamonds() { return driver->client().link().data().roleData().player_info().diamond; }
  template <class Popup>
  bool showsPopup(int frames = 3000) {
    // The popup is looked for again while frames run, and false comes back if it has not appeared
    // within the limit. The pointer from popup() is fetched afterwards by the caller.
    return driver->runUntil([&] { return popup<Popup>() != nullptr; }, frames);
  }
  // Taps the reward popup away once it takes taps.
  void closeReward() {
    // Because it asserts, this helper returns nothing, and callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop when it fails.
    ASSERT_TRUE(showsPopup<app::RewardAlert>());
    ASSERT_TRUE(driver->runUntil([&] {
      // The tap sits inside the wait, so it is tried again as long as the hint is visible and the
      // popup is still there. A single tap could come before the popup takes any.
      if (auto* hint = driver->find("pet_dianjiziti01"); hint && hint->isVisible()) driver->tap(*hint);
      return popup<app::RewardAlert>() == nullptr;
    }));
  }
  std::string textOf(const std::string& name) const {
    auto* text = dynamic_cast<engine::Text*>(driver->find(name));
    // A missing node and a node that is not a text both give an empty string, so the comparison
    // fails with a readable difference and no null pointer is followed.
    return text ? text->string() : "";
  }
};

// The order of the steps follows the floors: floor 1's three stars pay for floor 2's buff, and
// leaving each popup moves the run to the next floor. A step taken out would leave the later star,
// diamond and floor counts wrong.
TEST_F(TowerRoad, ThreeFloorsWithABattleABuffAndAHiddenChestThenGivingUpShowsTheSummary) {
  ASSERT_NO_FATAL_FAILURE(enter("TowerMainScene"));
  EXPECT_EQ(tower().getRemainingNumber(), 1) << "the login brought the tower record";
  EXPECT_EQ(textOf("Text_num_BHT_N"), "第1章");
  driver->screenshot("tower/chapter_list");

  // Floor 1: the boss popup, three stars.
  ASSERT_TRUE(driver->tap("Button_challenge"));
  ASSERT_TRUE(at("TowerChallengeScene"));
  EXPECT_EQ(tower().getCurTollgateId(), 1);
  // The climb plays one of the walking movements of the ground's effect.
  engine::Node* walkHolder = driver->find("Node_walk");
  ASSERT_TRUE(walkHolder && !walkHolder->children().empty());
  auto* climb = dynamic_cast<engine::ArmatureNode*>(walkHolder->children().back().get());
  ASSERT_TRUE(climb && !climb->isStandIn());
  // Searching from position 0 tests the beginning of the name, so any movement starting with
  // Direction_0 passes.
  EXPECT_EQ(climb->animation().currentMovement().rfind("Direction_0", 0), 0u) << climb->animation().currentMovement();
  ASSERT_TRUE(shows("Button_tiaozhan_3"));
  driver->settle();
  driver->screenshot("tower/boss_floor");
  ASSERT_TRUE(driver->tap("Button_tiaozhan_3"));
  // The warning may or may not appear before the fight, so it is answered only when shown. Left
  // open, it would keep the battle from starting.
  if (driver->alertShown()) { ASSERT_TRUE(driver->answer("Button_YES")) << "the power warning"; }
  ASSERT_TRUE(at("BattleScene")) << driver->alertText();
  EXPECT_EQ(driver->client().link().stage().fight.seed, seed) << "the stored battle's seed";
  // The run has moved on before the battle has been watched to its end: these checks stand ahead
  // of the wait for BattleSuccessLayer.
  EXPECT_EQ(tower().getCurTollgateId(), 2) << "a won floor moves the run on";
  EXPECT_EQ(tower().getTowerBufstar(), 3);
  // The whole battle plays out during this wait, hence a limit far above that of the other waits.
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("BattleSuccessLayer") != nullptr; }, 60000));
  ASSERT_TRUE(driver->tapVictoryWhenRevealed());
  ASSERT_TRUE(at("TowerChallengeScene")) << "the run goes on";
  EXPECT_EQ(textOf("Text_star"), "本次星數：3/9");
  // Shot once the top bar has slid in and the climb has reached the next floor's chest.
  driver->runUntil([] { return false; }, 45);
  driver->screenshot("tower/run");

  // Floor 2: a buff bought with two of the three stars.
  ASSERT_TRUE(showsPopup<app::TowerAttriLayer>());
  driver->settle();
  driver->screenshot("tower/buff_choice");
  auto* buffs = popup<app::TowerAttriLayer>();
  // The button is looked up in the popup's own map, so a node of the same name in the scene below
  // cannot be picked by mistake.
  ASSERT_TRUE(driver->tap(*buffs->uimap().find("Button_challenge_bht_2")));
  // The buff has to arrive in the record first. After that the stars are read: 3 - 2 = 1.
  ASSERT_TRUE(driver->runUntil([&] { return tower().getTowerBuf().size() == 1; }));
  EXPECT_EQ(tower().getTowerBufstar(), 1);
  ASSERT_TRUE(driver->tap(*buffs->uimap().find("Button_close"))) << "one star left: closing asks nothing";
  // Closing the buff choice is what finishes floor 2 and brings the run to floor 3.
  ASSERT_TRUE(driver->runUntil([&] { return tower().getCurTollgateId() == 3; }));

  // Floor 3: the chest's rewards, then one hidden chest for diamonds.
  ASSERT_TRUE(showsPopup<app::RewardAlert>());
  driver->settle();
  driver->screenshot("tower/chest_floor_rewards");
  ASSERT_NO_FATAL_FAILURE(closeReward());
  ASSERT_TRUE(showsPopup<app::TowerChestLayer>());
  driver->settle();
  driver->screenshot("tower/hidden_chests");
  auto* chests = popup<app::TowerChestLayer>();
  engine::ArmatureNode* chestEffect = chests->chestEffect();
  ASSERT_TRUE(chestEffect && !chestEffect->isStandIn());
  EXPECT_FALSE(chestEffect->animation().isPlaying()) << "the chest rests until it is opened";
  // The amount is copied before the tap, since diamonds() reads the current value each time it is
  // called.
  const auto before = diamonds();
  ASSERT_TRUE(driver->tap(*chests->uimap().find("Button_buy")));
  // No frame is waited for after the tap, so the animation is shown to start without the server's
  // answer.
  EXPECT_EQ(chestEffect->animation().currentMovement(), "chest");
  EXPECT_TRUE(chestEffect->animation().isPlaying()) << "the opening plays as the request goes out";
  // Both the opened count and the payment must have arrived. The first hidden chest costs 20, the
  // second one 40, as the label shows afterwards.
  ASSERT_TRUE(driver->runUntil([&] { return chests->opened() == 1 && diamonds() == before - 20; }));
  // The opening has to finish within 60 frames, before the reward popup is dealt with.
  ASSERT_TRUE(driver->runUntil([&] { return !chestEffect->animation().isPlaying(); }, 60)) << "and rests again once played";
  ASSERT_NO_FATAL_FAILURE(closeReward());
  EXPECT_EQ(textOf("Text_diamond_1_high"), "40") << "the next chest costs more";
  ASSERT_TRUE(driver->tap(*chests->uimap().find("Button_return")));
  // Leaving the chests moves the run on as well, and the count after it shows that one request was
  // sent for the one chest bought.
  ASSERT_TRUE(driver->runUntil([&] { return tower().getCurTollgateId() == 4; }));
  EXPECT_EQ(sent(game_cmd::COpenTowerHideBox), 1);

  // Floor 4: the run screen lists the buff, then the run is given up.
  ASSERT_TRUE(shows("Button_fangqi"));
  driver->settle();
  EXPECT_EQ(textOf("Text_shuxing_1"), "攻擊加成");
  EXPECT_EQ(textOf("Text_jiacheng_1"), "5%");
  ASSERT_TRUE(driver->tap("Button_fangqi"));
  ASSERT_TRUE(driver->answer("Button_YES"));
  ASSERT_TRUE(at("TowerMainScene"));
  ASSERT_TRUE(showsPopup<app::RewardAlert>()) << "the summary of the run";
  driver->settle();
  driver->screenshot("tower/run_summary");
  EXPECT_TRUE(tower().isOpenChapter());
  // The three stars are those of floor 1's battle. Two were spent on the buff, which lowers the
  // stars left to spend but not the chapter's own.
  EXPECT_EQ(tower().getChapterStar(1), 3) << "the chapter keeps the run's stars";
  // The chapter's best comes with the record that ends the run: the page shows it from then on.
  EXPECT_EQ(textOf("Text_num_history_N"), "歷史最高：第1章第3層");
  EXPECT_EQ(textOf("Text_star_num_N"), "3");
  EXPECT_EQ(sent(game_cmd::CFastExcuteTower), 0) << "nothing asks past the end of the run";
  // The offer is looked for once the summary has been tapped away, so the summary must be closed
  // first.
  ASSERT_NO_FATAL_FAILURE(closeReward());
  ASSERT_TRUE(showsPopup<app::TowerBuyRewardLayer>()) << "the discounted offer follows";
  driver->settle();
  driver->screenshot("tower/discounted_offer");
  ASSERT_TRUE(driver->tap(*popup<app::TowerBuyRewardLayer>()->uimap().find("Button_buy")));
  // Both conditions are needed: the offer stays in the record after it is bought, and its no
  // longer being open is what shows the purchase.
  ASSERT_TRUE(driver->runUntil([&] { return tower().ishaveRandom_reward() && !tower().hasOpenOffer(); }));
  EXPECT_FALSE(tower().isShowAllRewards()) << "the summary shows once";
}

// The sweep runs over floors 1 to 4: battles on 1 and 4, the buff on 2 and the chest on 3. The
// counts at the end all follow from this layout and from one hidden chest being chosen.
TEST_F(TowerRoad, SweepingToTheBestThreeStarFloorSettlesChestsAndBuffsByThemselvesAndLeavesTheRunOpen) {
  // Chapter 1 was climbed before to floor 5, three-starred to floor 4.
  auto& record = *driver->game().towers().tower().add_chapter_data();
  // The change is made on the server's record, which the client does not see until it asks for it
  // again below.
  record.set_tower_chapter_id(1);
  record.set_chapter_max_star(6);
  record.set_max_tower_id(5);
  record.set_max_3star_tower_id(4);
  // State 2 means nothing can be claimed yet, so neither chapter chest is open for claiming during
  // the sweep.
  record.set_chapter_award_rewarded(2);
  record.set_chapter_star_award_rewarded(2);
  app::kitSend(game_cmd::CGetTowerInfo, pro_tower::CGetTowerInfo());
  // The client's old record knows no three-star floor here, so the screen must not be entered
  // before the new one has arrived.
  ASSERT_TRUE(driver->runUntil([&] { return tower().getCanSweepingMaxTollgate(1) == 4; }));
  ASSERT_NO_FATAL_FAILURE(enter("TowerMainScene"));
  ASSERT_TRUE(driver->tap("Button_sanxing"));
  ASSERT_TRUE(showsPopup<app::TowerSweepingLayer>());
  auto* setup = popup<app::TowerSweepingLayer>();
  driver->settle();
  ASSERT_TRUE(driver->tap(*setup->uimap().find("CheckBox_1")));
  ASSERT_TRUE(driver->tap(*setup->uimap().find("CheckBox_2")));
  driver->settle();
  // One chest floor, 3, times the first chest's price of 20. The same 20 is compared with the
  // diamonds after the sweep.
  EXPECT_EQ(setup->cost(), 20) << "one hidden chest on the one chest floor ahead";
  driver->screenshot("tower/sweep_setup");
  const auto before = diamonds();
  ASSERT_TRUE(driver->tap(*setup->uimap().find("Button_recive")));
  ASSERT_TRUE(showsPopup<app::TowerSweepingLayerEx>()) << "the chapter is entered, then swept";
  auto* progress = popup<app::TowerSweepingLayerEx>();
  // The sweep goes on by itself once started. If it stalls, the message gives the requests sent
  // and the floor reached, which shows at which kind of floor it stopped.
  ASSERT_TRUE(driver->runUntil([&] { return !progress->sweeping(); }, 1200))
      << sent(game_cmd::CFastExcuteTower) << " sweeps, " << sent(game_cmd::CChooseTowerBuff) << " buffs, "
      << sent(game_cmd::COpenTowerHideBox) << " chests, floor " << tower().getCurTollgateId() << " auto " << tower().isAutoGetAttr << tower().isAutoGetReward;
  driver->settle();
  driver->screenshot("tower/sweep_progress");
  EXPECT_EQ(sent(game_cmd::CFastExcuteTower), 4) << "floors 1 to 4, one request at a time";
  EXPECT_EQ(sent(game_cmd::CChooseTowerBuff), 1) << "the buff floor chose by itself";
  EXPECT_EQ(sent(game_cmd::COpenTowerHideBox), 1) << "exactly the chosen number of hidden chests";
  EXPECT_EQ(diamonds(), before - 20);
  // Floors 1 and 4 and the buff floor 2 each give a line. The chest floor gives none, so four
  // swept floors make three lines.
  EXPECT_EQ(progress->lines(), 3) << "two monster floors and the buff floor are logged";
  EXPECT_EQ(tower().getCurTollgateId(), 5) << "the run stays open above the swept floors";
  EXPECT_TRUE(tower().isChallengingChapter(1));
  EXPECT_FALSE(tower().isShowAllRewards());
  ASSERT_TRUE(driver->tap(*progress->uimap().find("Button_50")));
  ASSERT_TRUE(driver->runUntil([&] { return popup<app::TowerSweepingLayerEx>() == nullptr; }));
}

// The editor opens as a popup over the challenge scene, so the scene's name must be unchanged
// afterwards.
TEST_F(TowerRoad, TheBossFloorsLineupButtonOpensTheBattlePositionEditor) {
  ASSERT_NO_FATAL_FAILURE(enter("TowerMainScene"));
  ASSERT_TRUE(driver->tap("Button_challenge"));
  ASSERT_TRUE(at("TowerChallengeScene"));
  ASSERT_TRUE(shows("Button_bz"));
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_bz"));
  EXPECT_TRUE(showsPopup<app::FormationLayer>(120));
  EXPECT_EQ(driver->sceneName(), "TowerChallengeScene");
}

TEST_F(TowerRoad, ChapterChestsGlowWhileClaimableAndOpenAsTheirClaimGoesOut) {
  // Chapter 1 cleared with every star on the server, both of its chests claimable; the client
  // takes the same record.
  pro_tower::TowerInfo& info = driver->game().towers().tower();
  pro_tower::TowerChapter* record = nullptr;
  // An entry for chapter 1 is reused if the server has one, so the chapter is not listed twice.
  // The pointer refers to the server's own record, which lets the end of the test read what the
  // claims changed.
  for (auto& chapter : *info.mutable_chapter_data())
    if (chapter.tower_chapter_id() == 1) record = &chapter;
  if (record == nullptr) {
    record = info.add_chapter_data();
    record->set_tower_chapter_id(1);
  }
  // State 1 is claimable and 0 is claimed. Both are set before the screen is entered, so the page
  // is built with the chests already glowing.
  record->set_chapter_award_rewarded(1);
  record->set_chapter_star_award_rewarded(1);
  // The record is handed straight to the client, without a request and its reply.
  tower().setTowerData(driver->game().towers().tower());
  ASSERT_NO_FATAL_FAILURE(enter("TowerMainScene"));
  auto* scene = dynamic_cast<app::TowerMainScene*>(driver->client().myApp().getCurrentView().get());
  ASSERT_TRUE(scene && scene->cell(1));
  // The clear chest is found in the scene's map and not in a chapter's cell, so chapter 1 has to
  // be the selected one for its claim to be tested.
  ASSERT_EQ(scene->selectedChapter(), 1);
  driver->screenshot("tower/chapter_list_claimable_chests");
  {
    // The remaining entries' red dot marks the top right corner of their count.
    engine::Node* count = driver->find("Text_remain_day_N");
    engine::Node* dot = driver->find("Image_hongdian_bht");
    ASSERT_TRUE(count && dot && dot->isVisible());
    // The right edge is the origin's x plus the width and the top is the origin's y plus the
    // height, so y grows upwards. The dot may be off by 1.
    const engine::Rect text = count->boundingBox();
    EXPECT_NEAR(dot->position().x, text.origin.x + text.size.width, 1) << "the dot stands at the count's right edge";
    EXPECT_NEAR(dot->position().y, text.origin.y + text.size.height, 1) << "the dot stands at the count's top";
  }

  struct Chest {
    const char* what;
    app::UiMap* map;
    const char* button;
    const char* opening;
    std::uint32_t claim;
  };
  // Both chests have a holder named TX_chest, so each case carries the map to search: the star
  // chest that of chapter 1's cell, the clear chest that of the scene.
  const Chest chests[] = {
      {"star chest", scene->cell(1), "Button_chest_left", "chest_2", game_cmd::CGetTowerStarReward},
      {"clear chest", &scene->uimap(), "Button_chest_right", "chest_4", game_cmd::CGetTowerChapterReward},
  };
  for (const Chest& chest : chests) {
    SCOPED_TRACE(chest.what);
    engine::Node* holder = chest.map->find("TX_chest");
    auto* effect = holder ? holder->childAs<engine::ArmatureNode>("TX_baoxiang") : nullptr;
    ASSERT_TRUE(effect && !effect->isStandIn() && holder->isVisible());
    EXPECT_EQ(effect->animation().currentMovement(), "light") << "a claimable chest glows";
    engine::Node* button = chest.map->find(chest.button);
    ASSERT_TRUE(driver->tap(*button));
    // Read directly after the tap, with no frame between, so the glow must change to the opening
    // at once.
    EXPECT_EQ(effect->animation().currentMovement(), chest.opening);
    EXPECT_FALSE(button->isVisible()) << "the button hides while the chest opens";
    // Two frames are allowed for the request, far fewer than the 120 given to the opening, so the
    // claim cannot be waiting for the animation to end.
    EXPECT_TRUE(driver->runUntil([&] { return sent(chest.claim) == 1; }, 2)) << "the claim goes out with the opening";
    ASSERT_TRUE(driver->runUntil([&] { return !holder->isVisible(); }, 120)) << "the opened chest's animation hides";
    EXPECT_TRUE(button->isVisible());
    EXPECT_FALSE(dynamic_cast<engine::Widget*>(button)->isTouchEnabled()) << "shown opened, greyed";
    // The reward popup is closed before the next chest is tried, as it would otherwise lie over
    // the button.
    ASSERT_NO_FATAL_FAILURE(closeReward());
  }
  // The server's record is checked first and then the client's, so a claim that changed just one
  // of them would fail here.
  EXPECT_EQ(record->chapter_star_award_rewarded(), 0) << "claimed on the server";
  EXPECT_EQ(record->chapter_award_rewarded(), 0);
  EXPECT_EQ(tower().getChapterStarRewardState(1), 0);
  EXPECT_EQ(tower().getChapterRewardState(1), 0);
}

}  // namespace
