// The trial tower in the running client against the local server, from the developer road into
// the hub: two places fought and won on the server's seed and played back on the return (the
// next place selected), the box popup's free box and its refusal of a second, the sweep, and
// the closed window that sends nothing.
#include "strategy/StrategyRoad.h"

#include "servants/LineupEditorSteps.h"

#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Strategy/TrialTowerData.h"
#include "app/screens/Ranking/RankLayer.h"
#include "app/screens/Strategy/StrategyTowerLayer.h"
#include "app/screens/Strategy/TowerBoxLayer.h"
#include "app/screens/Strategy/TowerMopUpLayer.h"
#include "app/screens/Strategy/TowerOverLayer.h"
#include "app/screens/Strategy/TowerRewardLayer.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/RewardTip.h"
#include "app/screens/kit/TouchLock.h"
#include "app/screens/kit/UiKit.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/anim/Bone.h"

#include "packages/proto/GameCmd.h"
#include "pro_tower.pb.h"

namespace {

using app::TowerLayer;

class TowerRoad : public strategytest::StrategyRoad {
 protected:
  // Logs in with a server seed on which the sample lineup wins the places `positions`.
  void logInWinning(std::int64_t at = kMondayMidnight + 13 * 3600, std::vector<int> positions = {1}) {
    now->store(at);
    ASSERT_NO_FATAL_FAILURE(logInAt({}));
    const auto winsAll = [&] {
      for (int position : positions)
        if (!driver->game().decideLineupBattle(driver->game().trialTower().monsterGroupOf(position), seed).value_or(false))
          return false;
      return true;
    };
    for (seed = 1; seed < 1000; ++seed)
      if (winsAll()) break;
    ASSERT_LT(seed, 1000);
  }
  TowerLayer* tower() { return findBelow<TowerLayer>(); }
  int countTowers() {
    int n = 0;
    std::function<void(engine::Node&)> walk = [&](engine::Node& node) {
      n += dynamic_cast<TowerLayer*>(&node) != nullptr;
      for (const auto& child : node.children()) walk(*child);
    };
    if (engine::Scene* scene = engine::Director::instance().runningScene()) walk(*scene);
    return n;
  }
  template <class T>
  T* findBelow() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    return scene ? find<T>(*scene) : nullptr;
  }
  template <class T>
  static T* find(engine::Node& node) {
    if (auto* t = dynamic_cast<T*>(&node)) return t;
    for (const auto& child : node.children())
      if (auto* t = find<T>(*child)) return t;
    return nullptr;
  }
  bool towerDrawn() { return driver->runUntil([&] { return tower() && tower()->drawn() && !tower()->stepping(); }, 900); }
  void openTower() {
    ASSERT_NO_FATAL_FAILURE(openHub());
    ASSERT_TRUE(driver->tap(*hub()->card(3).find("Button")));
    ASSERT_TRUE(towerDrawn());
    driver->settle();
  }
  engine::Node* place(int i) {
    engine::Node* style = tower()->uimap().find("Node_Tower_style");
    char name[40];
    std::snprintf(name, sizeof name, "ProjectNode_tollgate_%02d", i);
    engine::Node* node = style ? app::findBelow(*style, name) : nullptr;
    return node;
  }
  bool selected(int i) {
    engine::Node* node = place(i);
    engine::Node* mark = node ? app::findBelow(*node, "Image_baseMap_select") : nullptr;
    return mark && mark->isVisible();
  }
  // Fights place `i` and, when `picture` names one, takes the result popup's picture.
  void fight(int i, const std::string& picture = {}) {
    engine::Node* node = place(i);
    ASSERT_NE(node, nullptr);
    wait(60);
    const bool tapped = driver->tap(*app::findBelow(*node, "Image_baseMap_open"));
    ASSERT_TRUE(driver->runUntil([] { return servants_test::openEditor() != nullptr; }, 60))
        << "the tap on place " << i << " (" << tapped << ") opened no editor";
    const bool confirmed = servants_test::confirmLineup(*driver, 2);
    if (!confirmed) driver->screenshot("strategy/tower-editor-" + std::to_string(i));
    ASSERT_TRUE(confirmed) << driver->alertText() << " lock " << app::TouchLock::shared().count() << " passed "
                           << link().trialTower().cur_pos << " from battle " << link().stage().tower.is_from_battle
                           << " towers " << countTowers() << " scene " << driver->sceneName();
    ASSERT_TRUE(at("BattleScene", 900)) << driver->alertText();
    const auto won = playModeBattle("BattleTowerResultLayer");
    ASSERT_TRUE(won.has_value());
    ASSERT_TRUE(*won);
    ASSERT_TRUE(driver->runUntil([&] { return driver->find("Button_confirm") != nullptr; }, 900));
    wait(60);
    if (!picture.empty()) driver->screenshot(picture);
    ASSERT_TRUE(driver->tap("Button_confirm"));
    ASSERT_TRUE(at("StrategyScene", 900)) << driver->sceneName();
  }
  // With the first floor cleared, the tower's box popup once it has popped in.
  app::TowerBoxLayer* openBoxesAfterTheFirstFloor() {
    driver->game().trialTower().setClimb(12, 30);
    openTower();
    if (HasFatalFailure()) return nullptr;
    if (!driver->tap("Button_reward")) return nullptr;
    if (!driver->runUntil([&] { return findBelow<app::TowerBoxLayer>() != nullptr; }, 120)) return nullptr;
    driver->settle();
    return findBelow<app::TowerBoxLayer>();
  }
};

TEST_F(TowerRoad, TwoPlacesWonAndPlayedBackOnTheReturn) {
  ASSERT_NO_FATAL_FAILURE(logInWinning());
  ASSERT_NO_FATAL_FAILURE(openTower());
  EXPECT_EQ(tower()->curPage(), 1);
  EXPECT_TRUE(selected(1));
  EXPECT_FALSE(selected(2));
  driver->screenshot("strategy/tower");
  // A place not yet reached answers with its toast and sends nothing.
  const int battles = sent(game_cmd::CFightEnterNext);
  ASSERT_TRUE(driver->tap(*app::findBelow(*place(3), "Image_baseMap_open")));
  EXPECT_TRUE(toastAppears(app::kitText("towerui", "challenge_pre_mission")));
  EXPECT_EQ(sent(game_cmd::CFightEnterNext), battles);

  ASSERT_NO_FATAL_FAILURE(fight(1, "strategy/tower-result"));
  // The hub reopens the tower, which plays the step to the next place before taking input.
  ASSERT_TRUE(towerDrawn());
  EXPECT_EQ(driver->game().trialTower().curPos(), 1);
  EXPECT_TRUE(selected(2));
  ASSERT_NO_FATAL_FAILURE(fight(2));
  ASSERT_TRUE(towerDrawn());
  EXPECT_EQ(driver->game().trialTower().curPos(), 2);
  EXPECT_TRUE(selected(3));
  EXPECT_EQ(link().trialTower().cur_pos, 2);
  EXPECT_EQ(sent(game_cmd::CFightEnterNext), battles + 2);
  wait(30);  // the popup's pop-in
  driver->screenshot("strategy/tower-after-two");
}

TEST_F(TowerRoad, TheLastPlaceOfAFloorLeadsUpToTheNextFloor) {
  ASSERT_NO_FATAL_FAILURE(logInWinning(kMondayMidnight + 13 * 3600, {12, 13}));
  driver->game().trialTower().setClimb(11, 30);
  ASSERT_NO_FATAL_FAILURE(openTower());
  EXPECT_EQ(tower()->curPage(), 1);
  EXPECT_TRUE(selected(12)) << "the boss place closes floor 1";
  ASSERT_NO_FATAL_FAILURE(fight(12, "strategy/tower-result-boss"));
  // Back on the hub the tower first shows the floor fought on, the won place still selected,
  // and takes no input while the next floor comes down over it.
  ASSERT_TRUE(driver->runUntil([&] { return tower() && tower()->drawn() && tower()->stepping(); }, 900))
      << "the step after the battle never played: page " << (tower() ? tower()->curPage() : -1);
  EXPECT_EQ(tower()->curPage(), 1);
  EXPECT_TRUE(selected(12));
  EXPECT_GT(app::TouchLock::shared().count(), 0);
  ASSERT_TRUE(towerDrawn());
  EXPECT_EQ(app::TouchLock::shared().count(), 0);
  EXPECT_EQ(tower()->curPage(), 2);
  EXPECT_EQ(app::cell::textOf(tower()->uimap(), "AtlasLabel_level"), "2");
  EXPECT_TRUE(selected(1));
  ASSERT_NO_FATAL_FAILURE(fight(1));
  ASSERT_TRUE(towerDrawn());
  EXPECT_EQ(tower()->curPage(), 2);
  EXPECT_TRUE(selected(2));
  EXPECT_EQ(driver->game().trialTower().curPos(), 13);
  EXPECT_EQ(link().trialTower().cur_pos, 13);
}

TEST_F(TowerRoad, TheClosedWindowSendsNoBattleAndTheBoxesNeedAFloor) {
  ASSERT_NO_FATAL_FAILURE(logInWinning());
  ASSERT_NO_FATAL_FAILURE(openTower());
  ASSERT_TRUE(driver->tap("Button_reward"));
  EXPECT_TRUE(toastAppears(app::kitText("towerui", "can_not_get_reward")));
  EXPECT_EQ(findBelow<app::TowerBoxLayer>(), nullptr);
  // The sample player's best climb (30) allows two floors to be swept.
  ASSERT_TRUE(driver->tap("Button_wipe"));
  EXPECT_TRUE(toastAppears(app::kitText("towerui", "tower_team_is_empty"))) << "no lineup saved yet";
}

// The ranking button (shown while the downloaded feature switch allows rankings, as the local
// server's does) opens the ranking window over the tower on the tower's board.
TEST_F(TowerRoad, TheRankingButtonOpensTheRankingOnTheTowersBoard) {
  ASSERT_NO_FATAL_FAILURE(logInWinning());
  ASSERT_NO_FATAL_FAILURE(openTower());
  ASSERT_TRUE(driver->tap("Button_rank"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("RankLayer") != nullptr; }, 300));
  auto* ranking = dynamic_cast<app::RankLayer*>(driver->find("RankLayer"));
  ASSERT_NE(ranking, nullptr);
  EXPECT_EQ(ranking->currentBoard(), 104) << "the trial tower's board";
}

TEST_F(TowerRoad, TheFreeBoxEndsTheDayAndTheNextNeedsItsVipLevel) {
  ASSERT_NO_FATAL_FAILURE(logInWinning());
  driver->game().trialTower().setClimb(12, 30);
  ASSERT_NO_FATAL_FAILURE(openTower());
  EXPECT_EQ(tower()->curPage(), 2) << "floor 2 shown with its first place selected";
  EXPECT_TRUE(selected(1));
  ASSERT_TRUE(driver->tap("Button_reward"));
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::TowerBoxLayer>() != nullptr; }, 120));
  driver->settle();
  driver->screenshot("strategy/tower-boxes");
  auto* boxes = findBelow<app::TowerBoxLayer>();
  // The chests are drawn and rock while closed.
  auto* chest = dynamic_cast<engine::ArmatureNode*>(app::findBelow(*boxes->uimap().find("ProjectNode_box_01"), "baoxiang"));
  ASSERT_NE(chest, nullptr);
  EXPECT_FALSE(chest->isStandIn());
  EXPECT_EQ(chest->animation().currentMovement(), "huangdong");
  ASSERT_TRUE(driver->tap(*app::findBelow(*boxes->uimap().find("ProjectNode_box_01"), "Panel_touch")));
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::TowerOverLayer>() != nullptr; }, 120));
  driver->settle();
  driver->screenshot("strategy/tower-end-of-climb");
  ASSERT_TRUE(driver->tap("Button_yes"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->game().trialTower().boxTaken(1) == 1; }, 900));
  // The taken chest rests open where its opening stops.
  EXPECT_EQ(chest->animation().currentMovement(), "dakai");
  EXPECT_EQ(chest->animation().currentFrame(), 25);
  ASSERT_NE(chest->bone("chest"), nullptr);
  EXPECT_EQ(chest->bone("chest")->displayIndex(), 1) << "the open chest's picture";
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("Button_confirm") && driver->find("Button_confirm")->isVisible(); }, 300));
  driver->screenshot("strategy/tower-box-reward");
  ASSERT_TRUE(driver->tap("Button_confirm"));
  driver->settle();
  EXPECT_EQ(link().trialTower().give_reward1, 1);
  // The sample player is VIP 3: the second box needs VIP 4.
  EXPECT_EQ(boxes->boxes()[1].vip_need, 4);
  const int asked = sent(game_cmd::CGiveTowerReward);
  ASSERT_TRUE(driver->tap(*app::findBelow(*boxes->uimap().find("ProjectNode_box_02"), "Panel_touch")));
  EXPECT_TRUE(toastAppears(app::kitText("towerui", "vip_not_reach")));
  EXPECT_EQ(sent(game_cmd::CGiveTowerReward), asked);
  EXPECT_TRUE(boxes->canSelectedBox());
  ASSERT_TRUE(driver->tap("Button_giveUp"));
  driver->settle();
  // The day's climb is over.
  ASSERT_TRUE(driver->tap(*app::findBelow(*place(1), "Image_baseMap_open")));
  EXPECT_TRUE(toastAppears(app::kitText("towerui", "day_challenge_over")));
}

// The free box was taken on another device: the refusal shows its error and the chest is drawn
// closed again, rocking, with the choice free again.
TEST_F(TowerRoad, ARefusedBoxShowsItsErrorAndDrawsTheChestClosedAgain) {
  ASSERT_NO_FATAL_FAILURE(logInWinning());
  auto* boxes = openBoxesAfterTheFirstFloor();
  ASSERT_NE(boxes, nullptr);
  auto* chest = dynamic_cast<engine::ArmatureNode*>(app::findBelow(*boxes->uimap().find("ProjectNode_box_01"), "baoxiang"));
  ASSERT_NE(chest, nullptr);
  driver->game().trialTower().takeBox(1);
  const int asked = sent(game_cmd::CGiveTowerReward);
  ASSERT_TRUE(driver->tap(*app::findBelow(*boxes->uimap().find("ProjectNode_box_01"), "Panel_touch")));
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::TowerOverLayer>() != nullptr; }, 120));
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_yes"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 900)) << "the refusal is not shown";
  EXPECT_EQ(sent(game_cmd::CGiveTowerReward), asked + 1);
  EXPECT_NE(driver->alertText().find("這個獎勵已經領取過啦"), std::string::npos) << driver->alertText();
  EXPECT_EQ(findBelow<app::TowerRewardLayer>(), nullptr);
  EXPECT_EQ(link().trialTower().give_reward1, 0) << "nothing was taken";
  EXPECT_TRUE(boxes->canSelectedBox()) << "the choice is free again";
  EXPECT_EQ(chest->animation().currentMovement(), "huangdong") << "the chest is drawn closed again";
  wait(20);
  driver->screenshot("strategy/tower-box-refused");
}

TEST_F(TowerRoad, SweepRunsToTheLastSweepableFloorAndShowsItsRewards) {
  ASSERT_NO_FATAL_FAILURE(logInWinning());
  ASSERT_NO_FATAL_FAILURE(openTower());
  // A saved lineup: the first battle saves it.
  ASSERT_NO_FATAL_FAILURE(fight(1));
  ASSERT_TRUE(towerDrawn());
  ASSERT_TRUE(driver->tap("Button_wipe"));
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::TowerMopUpLayer>() != nullptr; }, 60));
  driver->runUntil([] { return false; }, 30);
  driver->screenshot("strategy/tower-sweep");
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::TowerRewardLayer>() != nullptr; }, 60 * 20));
  EXPECT_EQ(driver->game().trialTower().curPos(), 24) << "two floors of the best climb of 30";
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("Button_confirm") && driver->find("Button_confirm")->isVisible(); }, 300));
  EXPECT_EQ(findBelow<app::TowerRewardLayer>()->cells(), 2) << "gold and stones, merged over the floors";
  driver->screenshot("strategy/tower-sweep-rewards");
  EXPECT_EQ(tower()->curPage(), 3);
}

TEST_F(TowerRoad, NoBattleInTheClosedWindow) {
  // 04:56 on the server.
  ASSERT_NO_FATAL_FAILURE(logInWinning(kMondayMidnight + 4 * 3600 + 56 * 60));
  ASSERT_NO_FATAL_FAILURE(openTower());
  const int edits = sent(game_cmd::CEditTowerTeam);
  ASSERT_TRUE(driver->tap(*app::findBelow(*place(1), "Image_baseMap_open")));
  EXPECT_TRUE(toastAppears(app::kitText("towerui", "sleeping_time")));
  EXPECT_EQ(sent(game_cmd::CEditTowerTeam), edits);
}

}  // namespace

TEST_F(TowerRoad, TheTowersDayTurnsAtTheServersMidnight) {
  // Monday 23:50 on the server, the first floor cleared today.
  ASSERT_NO_FATAL_FAILURE(logInWinning(kMondayMidnight + 23 * 3600 + 50 * 60));
  auto* boxes = openBoxesAfterTheFirstFloor();
  ASSERT_NE(boxes, nullptr);
  ASSERT_TRUE(driver->tap(*app::findBelow(*boxes->uimap().find("ProjectNode_box_01"), "Panel_touch")));
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::TowerOverLayer>() != nullptr; }, 120));
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_yes"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->game().trialTower().boxTaken(1) == 1; }, 900));
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("Button_confirm") && driver->find("Button_confirm")->isVisible(); }, 300));
  ASSERT_TRUE(driver->tap("Button_confirm"));
  // The rewards rise one by one as toasts over the boxes, each with its cell (which opens the
  // item's tip on a tap); the box is tapped once they are gone.
  ASSERT_TRUE(driver->runUntil([&] { return !app::RewardTip::is_show() && app::RewardTip::pending() == 0; }, 60 * 20));
  driver->settle();

  // The same box claimed again the same day: the popup's own check answers, and the server,
  // asked anyway, refuses it; its code shows and the boxes stay as they were.
  ASSERT_TRUE(driver->tap(*app::findBelow(*boxes->uimap().find("ProjectNode_box_01"), "Panel_touch")));
  EXPECT_TRUE(toastAppears(app::kitText("towerui", "box_reward_is_get")));
  const std::int64_t gold = driver->game().goods().count(devserver::PlayerGoods::kItem, 1);
  pro_tower::CGiveTowerReward again;
  again.set_select(1);
  app::kitSend(game_cmd::CGiveTowerReward, again);
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 300));
  ASSERT_TRUE(driver->answer("Button_OK"));
  EXPECT_EQ(driver->game().goods().count(devserver::PlayerGoods::kItem, 1), gold) << "nothing paid twice";
  EXPECT_TRUE(boxes->boxes()[0].isOpen);
  EXPECT_TRUE(boxes->canSelectedBox());
  EXPECT_EQ(link().trialTower().give_reward1, 1);
  ASSERT_TRUE(driver->tap("Button_giveUp"));
  driver->settle();
  ASSERT_TRUE(driver->tap(*app::findBelow(*place(1), "Image_baseMap_open")));
  EXPECT_TRUE(toastAppears(app::kitText("towerui", "day_challenge_over")));

  // Past the server's midnight the tower is opened again: today's climb and boxes start over,
  // the best climb stays, and the first place can be fought.
  now->store(kMondayMidnight + 24 * 3600 + 5 * 60);
  ASSERT_TRUE(driver->tap(*app::findBelow(*tower()->uimap().find("ProjectNode_coinDiamondPower"), "Button_back")));
  ASSERT_TRUE(driver->runUntil([&] { return tower() == nullptr; }, 120));
  ASSERT_TRUE(driver->tap(*hub()->card(3).find("Button")));
  ASSERT_TRUE(towerDrawn());
  driver->settle();
  EXPECT_EQ(driver->game().trialTower().curPos(), 0);
  EXPECT_EQ(driver->game().trialTower().boxTaken(1), 0);
  EXPECT_EQ(driver->game().trialTower().hisPos(), 30);
  EXPECT_EQ(link().trialTower().cur_pos, 0);
  EXPECT_EQ(link().trialTower().give_reward1, 0);
  EXPECT_EQ(link().trialTower().his_pos, 30);
  EXPECT_EQ(tower()->curPage(), 1);
  EXPECT_TRUE(selected(1));
  ASSERT_TRUE(driver->tap(*app::findBelow(*place(1), "Image_baseMap_open")));
  EXPECT_TRUE(driver->runUntil([] { return servants_test::openEditor() != nullptr; }, 60)) << "the new day's climb is open";
}
