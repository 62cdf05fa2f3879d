// The rob tasks and truce items in the running client against the local server: a task at its
// target claimed from the hub's task popup (the list replaced by the server's, a second claim
// impossible, a task short of its target sending nothing), the small truce item used from the
// truce popup and its countdown shown by the hub, and a truce bought without enough diamonds
// refused on the screen.
#include "login/StageRoad.h"

#include "app/application/Startup/GameLink.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TreasureData.h"
#include "app/screens/Rob/RobRewardLayer.h"
#include "app/screens/Rob/RobScene.h"
#include "app/screens/Rob/RobUseGrassLayer.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/KitData.h"

#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "packages/proto/GameCmd.h"
#include "pro_treasure.pb.h"

#include <atomic>
#include <memory>

namespace {

class RobTasks : public logintest::StageRoad {
 protected:
  void logInToHub(std::int64_t diamonds = 880) {
    ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [diamonds](devserver::GameServer::Options& o) {
      o.player.info.set_level(40);
      o.player.info.set_diamond(diamonds);
      o.player.info.set_guide(0);
    }}));
    // Three robs already made today: the rob task is at its target.
    driver->game().robbing().setTaskProgress(1, 3);
    driver->client().myApp().enterScene("RobScene");
    ASSERT_TRUE(at("RobScene"));
  }
  const std::vector<app::RobTaskEntry>& tasks() { return app::kitModel()->treasureData().state().RewardList; }
  template <class Popup>
  static Popup* popup() { return StageRoad::popup<Popup>(); }
};

TEST_F(RobTasks, ATaskAtItsTargetIsClaimedOnce) {
  ASSERT_NO_FATAL_FAILURE(logInToHub());
  // The task list of the login is the server's from before the progress: ask again by entering anew.
  app::kitModel()->treasureData().setTreasureRewardList({{1, 3}, {2, 0}, {3, 0}, {4, 0}});
  driver->runUntil([] { return false; }, 90);
  EXPECT_TRUE(dynamic_cast<app::RobScene*>(driver->client().myApp().getCurrentView().get())->uimap().find("Image_hongdian")->isVisible());
  ASSERT_TRUE(driver->tap("Button_reward"));
  ASSERT_TRUE(driver->runUntil([] { return popup<app::RobRewardLayer>() != nullptr; }, 120));
  driver->settle();
  driver->screenshot("arena/rob-tasks");
  auto* list = popup<app::RobRewardLayer>();
  ASSERT_EQ(list->rows().size(), 4u);
  const int before = sent(game_cmd::CGetTreasureReward);
  ASSERT_TRUE(driver->tap(*list->rows()[1].find("Button_lingqu")));
  EXPECT_EQ(sent(game_cmd::CGetTreasureReward), before) << "a task short of its target sends nothing";

  // Task 1 pays 50 diamonds, once: a second tap at once, then the same claim again.
  const auto diamonds = driver->game().player().info.diamond();
  auto& purse = app::kitModel()->roleData().player_info();
  ASSERT_EQ(purse.diamond, diamonds);
  ASSERT_TRUE(driver->tap(*list->rows()[0].find("Button_lingqu")));
  driver->tap(*list->rows()[0].find("Button_lingqu"));
  ASSERT_TRUE(driver->runUntil([&] { return list->rows().size() == 3; }, 300)) << driver->alertText();
  driver->runUntil([] { return false; }, 60);
  EXPECT_FALSE(driver->alertShown()) << "the second tap waited under the overlay: " << driver->alertText();
  EXPECT_EQ(driver->game().player().info.diamond(), diamonds + 50) << "the task pays its reward once";
  EXPECT_EQ(purse.diamond, diamonds + 50);
  ASSERT_EQ(tasks().size(), 3u);
  for (const auto& task : tasks()) EXPECT_NE(task.config_id, 1) << "the claimed task has left the list";
  EXPECT_EQ(driver->game().robbing().tasks().size(), 3u);
  const int claims = sent(game_cmd::CGetTreasureReward);
  for (const auto& row : list->rows()) ASSERT_TRUE(driver->tap(*row.find("Button_lingqu")));
  EXPECT_EQ(sent(game_cmd::CGetTreasureReward), claims) << "no row left to claim";
  // The claim asked once more, as a client that kept the old list would: refused, nothing paid.
  pro_treasure::CGetTreasureReward again;
  again.set_config_id(1);
  driver->client().link().net().sendMessage(game_cmd::CGetTreasureReward, &again);
  ASSERT_TRUE(driver->runUntil([&] { return sent(game_cmd::CGetTreasureReward) == claims + 1 && !driver->awaitingAnswer(); }, 300));
  driver->runUntil([] { return false; }, 30);
  EXPECT_EQ(driver->game().player().info.diamond(), diamonds + 50);
  EXPECT_EQ(purse.diamond, diamonds + 50);
  EXPECT_EQ(tasks().size(), 3u);
}

// With the task popup kept open across the server's midnight (UTC+8), the day's tasks start
// again as the server starts them: the task done yesterday is no longer offered.
TEST_F(RobTasks, TheOpenTaskListStartsAgainAtTheServersMidnight) {
  constexpr std::int64_t kMidnight = 1767283200;  // 2 January 2026 00:00 UTC+8
  auto now = std::make_shared<std::atomic<std::int64_t>>(kMidnight - 600);
  ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [now](devserver::GameServer::Options& o) {
    o.player.info.set_level(40);
    o.player.info.set_guide(0);
    o.clock = [now] { return now->load(); };
  }}));
  driver->game().robbing().setTaskProgress(1, 3);
  app::kitModel()->treasureData().setTreasureRewardList({{1, 3}, {2, 0}, {3, 0}, {4, 0}});
  driver->client().myApp().enterScene("RobScene");
  ASSERT_TRUE(at("RobScene"));
  ASSERT_TRUE(driver->tap("Button_reward"));
  ASSERT_TRUE(driver->runUntil([] { return popup<app::RobRewardLayer>() != nullptr; }, 120));
  driver->settle();
  auto* list = popup<app::RobRewardLayer>();
  auto claimable = [&] { return dynamic_cast<engine::Widget*>(list->rows()[0].find("Button_lingqu"))->isBright(); };
  ASSERT_TRUE(claimable());
  auto* dot = dynamic_cast<app::RobScene*>(driver->client().myApp().getCurrentView().get())->uimap().find("Image_hongdian");
  EXPECT_TRUE(dot->isVisible());

  now->store(kMidnight + 1);
  driver->moveClientClock(kMidnight - 1);
  ASSERT_TRUE(driver->runUntil([&] { return list->rows().size() == 4 && !claimable(); }, 300)) << "yesterday's progress still offered";
  EXPECT_EQ(dynamic_cast<engine::Text*>(list->rows()[0].find("Text_jindu_N"))->string().find("0/3") != std::string::npos, true);
  EXPECT_FALSE(dot->isVisible());
  const int claims = sent(game_cmd::CGetTreasureReward);
  ASSERT_TRUE(driver->tap(*list->rows()[0].find("Button_lingqu")));
  EXPECT_EQ(sent(game_cmd::CGetTreasureReward), claims) << "nothing to claim on the new day";
}

TEST_F(RobTasks, ATruceItemHeldIsUsedAndTheHubCountsItDown) {
  ASSERT_NO_FATAL_FAILURE(logInToHub());
  ASSERT_TRUE(driver->tap("Button_xingyuncao"));
  ASSERT_TRUE(driver->runUntil([] { return popup<app::RobUseGrassLayer>() != nullptr; }, 120));
  driver->settle();
  driver->screenshot("arena/rob-truce");
  const int uses = sent(game_cmd::CUseProp);
  ASSERT_TRUE(driver->tap("FileNode_mianzhan_xiao"));
  ASSERT_TRUE(driver->runUntil([&] { return sent(game_cmd::CUseProp) == uses + 1; }, 300));
  ASSERT_TRUE(driver->runUntil([] { return app::kitModel()->treasureData().state().protect_finish_timestamp > 0; }, 300));
  EXPECT_EQ(app::kitModel()->treasureData().state().protect_finish_timestamp, driver->game().robbing().truceEnd());
  driver->runUntil([] { return false; }, 90);
  EXPECT_NE(driver->find("Text_xingyuncao_time"), nullptr) << "the hub counts the truce down";
}

TEST_F(RobTasks, ABoughtTruceWithoutEnoughDiamondsIsRefusedOnTheScreen) {
  ASSERT_NO_FATAL_FAILURE(logInToHub(5));
  ASSERT_TRUE(driver->tap("Button_xingyuncao"));
  ASSERT_TRUE(driver->runUntil([] { return popup<app::RobUseGrassLayer>() != nullptr; }, 120));
  const int uses = sent(game_cmd::CUseProp);
  // No large truce item held: the price is asked first.
  ASSERT_TRUE(driver->tap("FileNode_mianzhan_da"));
  ASSERT_TRUE(driver->runUntil([] { return app::Alert::curr_aler_uimap() != nullptr; }, 120));
  ASSERT_TRUE(driver->tap("Button_YES")) << driver->alertText();
  driver->runUntil([] { return false; }, 30);
  EXPECT_EQ(sent(game_cmd::CUseProp), uses) << "nothing is sent";
  EXPECT_NE(popup<app::RobUseGrassLayer>(), nullptr) << "the popup stays";
}

}  // namespace
