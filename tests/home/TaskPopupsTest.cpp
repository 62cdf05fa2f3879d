// The main and branch task list and the epic task popup against the local server: the task
// records mirrored from the server's pushes, claims reaching the bag, the slide of a claimed row,
// finishing the epic task at once for diamonds.
#include "login/ClientDriver.h"

#include "app/application/Startup/GameLink.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/base/QelInit.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyTask.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/MyApp.h"
#include "app/roads/PopupRegistry.h"
#include "app/screens/Home/HomeScene.h"
#include "app/screens/Task/EpicTaskLayer.h"
#include "app/screens/Task/TaskLayer.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/TouchLock.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

using logintest::ClientDriver;
using Item = app::Define::Item_Type;

constexpr std::int64_t kPotion = 10001;

class TaskPopups : public ::testing::Test {
 protected:
  void logIn(int vipLevel = 3) {
    logintest::ServerSetup setup;
    setup.adjust = [vipLevel](devserver::GameServer::Options& options) { options.player.vip.set_vip_level(vipLevel); };
    driver = std::make_unique<ClientDriver>(setup);
    driver->game().player().info.set_guide(0);
    driver->http().put("/OpenConfig.json", R"({"need_guide": false, "is_ios": false, "rank": true})");
    driver->startClient();
    ASSERT_TRUE(driver->logInTo("alice")) << driver->alertText();
  }

  app::DyDataManager& data() { return driver->client().link().data(); }
  app::DyTask::State& tasks() { return data().dyTask().state(); }
  std::int64_t potions() { return data().bagData().itemNum(kPotion, Item::ITEM); }
  std::int64_t diamonds() { return data().roleData().player_info().diamond; }
  bool shows(const std::string& node) {
    return driver->runUntil([&] { return driver->find(node) != nullptr; }, 600);
  }
  // Nodes of the open epic task popup (the home screen below has nodes of the same names).
  engine::Node* inEpic(const std::string& node) {
    auto* epic = driver->find("EpicTaskLayer");
    return epic ? app::findBelow(*epic, node) : nullptr;
  }
  bool visible(const std::string& node) {
    auto* n = inEpic(node);
    return n && n->isVisible();
  }
  std::string text(const std::string& node) {
    auto* label = dynamic_cast<engine::Text*>(inEpic(node));
    return label ? label->string() : "<none>";
  }
  std::vector<std::int64_t> shownIds(const app::TaskLayer& list) {
    std::vector<std::int64_t> ids;
    for (const auto& row : list.rows()) ids.push_back(row.record.mission_id);
    return ids;
  }
  bool tapInRow(app::TaskLayer& list, std::size_t position, const std::string& button) {
    auto it = list.cells().find(position);
    if (it == list.cells().end() || !it->second.find(button)) return false;
    return driver->tap(*it->second.find(button));
  }

  std::unique_ptr<ClientDriver> driver;
};

TEST_F(TaskPopups, TaskListClaimsSlideTheRowOutAndTheirRewardsReachTheBag) {
  ASSERT_NO_FATAL_FAILURE(logIn());
  // The task records come from the server's push after login.
  ASSERT_TRUE(driver->runUntil([&] { return tasks().maintaskData.count(301) == 1; }, 300));
  auto* home = dynamic_cast<app::HomeScene*>(driver->client().myApp().getCurrentView().get());
  ASSERT_NE(home, nullptr);
  home->showTaskLayer();
  ASSERT_TRUE(shows("TaskLayer"));
  driver->settle();
  auto* list = dynamic_cast<app::TaskLayer*>(driver->find("TaskLayer"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->shownTab(), 1);
  // The main-line task first, then the achievements done, taken; the claimed ones are left out.
  EXPECT_EQ(shownIds(*list), (std::vector<std::int64_t>{301, 20, 21}));
  EXPECT_TRUE(list->cells().at(0).find("Image_02")->isVisible());
  EXPECT_FALSE(list->cells().at(0).find("Button_go")->isVisible());  // done: only the claim
  EXPECT_FALSE(list->cells().at(2).find("Button_get")->isVisible());  // taken: only the go
  ASSERT_TRUE(driver->screenshot("home/task_list"));

  // The main-line claim: its rewards reach the bag and the next main-line task slides in.
  const auto diamondsBefore = diamonds();
  const auto potionsBefore = potions();
  ASSERT_TRUE(tapInRow(*list, 0, "Button_get"));
  ASSERT_TRUE(driver->runUntil([&] { return list->claimRunning(); }, 300));
  EXPECT_GT(app::TouchLock::shared().count(), 0);
  ASSERT_TRUE(driver->runUntil([&] { return !list->claimRunning() && app::TouchLock::shared().count() == 0; }, 300));
  driver->settle();
  EXPECT_EQ(shownIds(*list), (std::vector<std::int64_t>{302, 20, 21}));
  EXPECT_EQ(diamonds(), diamondsBefore + 100);
  EXPECT_EQ(potions(), potionsBefore + 3);
  EXPECT_EQ(driver->game().missions().missions().count(301), 0u);
  EXPECT_EQ(driver->game().missions().missions().at(302).status, 2);

  // A branch claim: the row leaves and the one below moves up into its place.
  const auto diamondsBeforeBranch = diamonds();
  ASSERT_TRUE(tapInRow(*list, 1, "Button_get"));
  ASSERT_TRUE(driver->runUntil([&] { return list->claimRunning(); }, 300));
  ASSERT_TRUE(driver->runUntil([&] { return !list->claimRunning() && app::TouchLock::shared().count() == 0; }, 300));
  EXPECT_EQ(shownIds(*list), (std::vector<std::int64_t>{302, 21}));
  EXPECT_EQ(driver->game().missions().missions().at(20).status, 4);
  EXPECT_EQ(diamonds(), diamondsBeforeBranch + 100);

  // A refused claim (the task is only taken) changes nothing and leaves the input free.
  list->claim(1);
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 300)) << "the refusal shows its code";
  driver->settle();
  EXPECT_FALSE(list->claimRunning());
  EXPECT_EQ(app::TouchLock::shared().count(), 0);
  EXPECT_EQ(shownIds(*list), (std::vector<std::int64_t>{302, 21}));
  EXPECT_EQ(tasks().achievesData.at(21).status, 2);
  ASSERT_TRUE(driver->answer("Button_OK"));
  driver->settle();

  // The second tab lists the daily tasks with the claimed ones last.
  ASSERT_TRUE(driver->tap("CheckBox_everydayTask"));
  driver->settle();
  EXPECT_EQ(list->shownTab(), 2);
  ASSERT_EQ(shownIds(*list), (std::vector<std::int64_t>{1, 2, 5, 3, 4}));
  EXPECT_TRUE(list->cells().at(4).find("Image_alreadyGet")->isVisible());
  const auto& notTaken = list->cells().at(3);  // mission 3 is not taken: go and claim
  EXPECT_TRUE(notTaken.find("Button_go")->isVisible());
  EXPECT_TRUE(notTaken.find("Button_get")->isVisible());
  ASSERT_TRUE(driver->screenshot("home/task_list_daily"));
}

TEST_F(TaskPopups, ClosingTheListDuringTheSlideGivesTheInputBack) {
  ASSERT_NO_FATAL_FAILURE(logIn());
  ASSERT_TRUE(driver->runUntil([&] { return tasks().maintaskData.count(301) == 1; }, 300));
  ASSERT_TRUE(app::PopupRegistry::shared().show("TaskLayer"));
  ASSERT_TRUE(shows("TaskLayer"));
  driver->settle();
  auto* list = dynamic_cast<app::TaskLayer*>(driver->find("TaskLayer"));
  ASSERT_NE(list, nullptr);
  list->claim(1);  // achievement 20, done
  ASSERT_TRUE(driver->runUntil([&] { return list->claimRunning(); }, 300));
  list->close();
  driver->settle();
  EXPECT_EQ(app::TouchLock::shared().count(), 0);
  EXPECT_EQ(driver->find("TaskLayer"), nullptr);
}

TEST_F(TaskPopups, EpicTaskFinishedAtOnceForDiamondsThenClaimedWithItsExtraReward) {
  ASSERT_NO_FATAL_FAILURE(logIn(4));
  ASSERT_TRUE(driver->runUntil([&] { return tasks().epictaskData.mission_id == 400301; }, 300));
  ASSERT_TRUE(app::PopupRegistry::shared().show("EpicTaskLayer"));
  ASSERT_TRUE(shows("EpicTaskLayer"));
  driver->settle();
  auto* epic = dynamic_cast<app::EpicTaskLayer*>(driver->find("EpicTaskLayer"));
  ASSERT_NE(epic, nullptr);
  EXPECT_EQ(text("Text_01"), "第3個史詩任務");
  EXPECT_EQ(text("Text_progress"), "進度：4/10");
  EXPECT_NE(text("Text_reward").find("x100"), std::string::npos);
  EXPECT_TRUE(epic->canComplete());
  EXPECT_TRUE(visible("Button_go"));
  EXPECT_FALSE(visible("Button_get"));
  ASSERT_TRUE(driver->screenshot("home/epic_task"));

  // Six missing units at 5 diamonds each, with one extra reward item shown in the box.
  const auto diamondsBefore = diamonds();
  ASSERT_TRUE(driver->tap(*inEpic("Button_complete")));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 120));
  EXPECT_NE(driver->alertText().find("30"), std::string::npos) << driver->alertText();
  driver->settle();
  ASSERT_TRUE(driver->screenshot("home/epic_task_confirm"));
  ASSERT_TRUE(driver->answer("Button_YES"));
  ASSERT_TRUE(driver->runUntil([&] { return visible("Button_get"); }, 300));
  EXPECT_EQ(diamonds(), diamondsBefore - 30);
  EXPECT_FALSE(visible("Button_complete"));
  EXPECT_FALSE(epic->canComplete());  // once a day
  ASSERT_TRUE(epic->rewards()[1].has_value());
  EXPECT_EQ(epic->rewards()[1]->number, 1);

  int finished = 0;
  auto subscription = app::global::QelEventCenter().listen(app::QelEvent::EpicMissionFinish, this, [&] { ++finished; });
  const auto potionsBefore = potions();
  ASSERT_TRUE(driver->tap(*inEpic("Button_get")));
  ASSERT_TRUE(driver->runUntil([&] { return potions() == potionsBefore + 100 + 1; }, 300));
  EXPECT_EQ(tasks().epictaskData.status, app::DyTask::END_TASK);
  EXPECT_FALSE(epic->rewards()[1].has_value());  // the extra reward's toast is on its way, once
  EXPECT_FALSE(visible("Button_get"));
  EXPECT_EQ(finished, 0);
  epic->close();
  EXPECT_EQ(finished, 1);
}

TEST_F(TaskPopups, EpicTaskBelowVipFourCannotBeFinishedAtOnce) {
  ASSERT_NO_FATAL_FAILURE(logIn(3));
  ASSERT_TRUE(driver->runUntil([&] { return tasks().epictaskData.mission_id == 400301; }, 300));
  ASSERT_TRUE(app::PopupRegistry::shared().show("EpicTaskLayer"));
  ASSERT_TRUE(shows("EpicTaskLayer"));
  driver->settle();
  auto* complete = dynamic_cast<engine::Button*>(inEpic("Button_complete"));
  ASSERT_NE(complete, nullptr);
  EXPECT_FALSE(complete->isBright());
  const auto diamondsBefore = diamonds();
  ASSERT_TRUE(driver->tap(*complete));
  auto* toast = dynamic_cast<engine::Text*>(driver->find("Text_tip_N"));
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->string(), app::kitText("epicTaskui", "not_four_viplevel"));
  driver->settle();
  EXPECT_FALSE(driver->alertShown());
  EXPECT_EQ(diamonds(), diamondsBefore);
  // Leaving with the task still running fires nothing.
  int finished = 0;
  auto subscription = app::global::QelEventCenter().listen(app::QelEvent::EpicMissionFinish, this, [&] { ++finished; });
  driver->find("EpicTaskLayer")->removeFromParent();
  EXPECT_EQ(finished, 0);
}

}  // namespace
