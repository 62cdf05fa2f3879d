// The home screen as a player reaches it: login against the local server, the summary, the
// buttons and the tutorial steps that start there.
#include "engine/CapturedLog.h"
#include "login/ClientDriver.h"
#include "support/LayoutCheck.h"

#include "app/application/Startup/GameLink.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/base/QelInit.h"
#include "app/records/Activity/ActivityData.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/MyApp.h"
#include "app/roads/ViewRegistry.h"
#include "app/screens/Home/HomeScene.h"
#include "app/screens/Login/SpaceScene.h"
#include "app/screens/Role/ChangeNameLayer.h"
#include "app/screens/Role/RoleInfoLayer.h"
#include "app/screens/Role/SystemSettingLayer.h"
#include "app/screens/Task/TaskListLayer.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/HelpNode.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/RoleLevelUpLayer.h"
#include "app/screens/kit/ScreenFit.h"
#include "app/screens/kit/UILayer.h"
#include "engine/anim/ArmatureNode.h"
#include "engine/anim/Bone.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ScrollView.h"

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using logintest::ClientDriver;

class HomeRoad : public ::testing::Test {
 protected:
  // Logs the sample player in (tutorial step `guide`) and waits for the home screen.
  void loginAt(std::int64_t guide, logintest::ServerSetup setup = {}) {
    driver = std::make_unique<ClientDriver>(setup);
    driver->game().player().info.set_guide(static_cast<int>(guide));
    // The tutorial runs unless the downloaded switches turn it off.
    driver->http().put("/OpenConfig.json", R"({"need_guide": false, "is_ios": false, "rank": true})");
    driver->startClient();
    ASSERT_NO_FATAL_FAILURE(throughLogin());
  }

  // From the update screen to the game server's login.
  void throughLogin() {
    ASSERT_TRUE(at("MainScene"));
    ASSERT_TRUE(driver->tap("Button_confirm"));
    ASSERT_TRUE(at("LoginScene")) << driver->alertText();
    ASSERT_TRUE(shows("TextField_accountInput"));
    dynamic_cast<engine::TextField*>(driver->find("TextField_accountInput"))->setString("alice");
    ASSERT_TRUE(driver->tap("Button_login"));
    ASSERT_TRUE(shows("Button_enter"));
    ASSERT_TRUE(driver->tap("Button_enter"));
  }

  bool at(const std::string& scene, int frames = 3000) {
    return driver->runUntil([&] { return driver->sceneName() == scene; }, frames);
  }
  bool shows(const std::string& node, int frames = 3000) {
    return driver->runUntil([&] { return driver->find(node) != nullptr; }, frames);
  }
  app::HomeScene* home() const {
    auto view = driver->client().myApp().getCurrentView();
    return dynamic_cast<app::HomeScene*>(view.get());
  }
  app::DyDataManager& data() { return driver->client().link().data(); }
  std::string text(const std::string& node) {
    auto* label = dynamic_cast<engine::Text*>(driver->find(node));
    return label ? label->string() : std::string("<none>");
  }
  void shoot(const std::string& name) {
    std::filesystem::create_directories(std::filesystem::path(PET_BINARY_DIR) / "screenshots" / "home");
    EXPECT_TRUE(driver->screenshot("home/" + name));
  }
  // A picture of a tutorial step, whose bubble and hand lie over the home buttons by design.
  void shootTutorial(const std::string& name) { EXPECT_TRUE(driver->screenshotOfTutorial("home/" + name)); }

  bool overlayShown() {
    return driver->runUntil([] { return app::NewGuildeLayer::current() != nullptr; }, 120);
  }
  std::int64_t guide() { return data().roleData().player_info().guide; }
  std::int64_t savedGuide() { return driver->game().player().info.guide(); }
  void touch(engine::Vec2 at) {
    auto& events = engine::Director::instance().events();
    events.dispatchTouch(engine::TouchPhase::Began, 0, at);
    events.dispatchTouch(engine::TouchPhase::Ended, 0, at);
  }
  engine::Vec2 centre(const std::string& node) {
    auto* n = driver->find(node);
    return n ? n->parent()->convertToWorldSpace(n->position()) : engine::Vec2{};
  }

  std::unique_ptr<ClientDriver> driver;
};

TEST_F(HomeRoad, ExistingPlayerArrivesHomeWithTheSummaryFilled) {
  ASSERT_NO_FATAL_FAILURE(loginAt(0));
  ASSERT_TRUE(at("HomeScene")) << driver->alertText();
  ASSERT_NE(home(), nullptr);
  driver->settle();
  const auto& info = data().roleData().player_info();
  EXPECT_FALSE(info.name.empty());
  EXPECT_EQ(text("Text_130"), info.name);
  EXPECT_EQ(text("Text_1"), std::to_string(info.level));
  auto* power = dynamic_cast<engine::AtlasLabel*>(driver->find("AtlasLabel_zhanli_num"));
  ASSERT_NE(power, nullptr);
  EXPECT_NE(power->string(), "0");
  // The capsule machines always open the top row, at its first place.
  auto* draw = driver->find("Button_niudan");
  ASSERT_NE(draw, nullptr);
  EXPECT_EQ(draw->position(), (engine::Vec2{575, 530}));
  EXPECT_FALSE(home()->isFriendMode());
  shoot("home");
}

TEST_F(HomeRoad, NewPlayerPlaysTheStartRoadAndArrivesWhereTheTutorialLeads) {
  driver = std::make_unique<ClientDriver>(logintest::ServerSetup{.newPlayer = true});
  driver->startClient();
  ASSERT_NO_FATAL_FAILURE(throughLogin());
  ASSERT_TRUE(at("BattleScene")) << driver->alertText();
  ASSERT_TRUE(driver->tap("Button_manhuaSkip"));
  ASSERT_TRUE(shows("Button_autoFight"));
  ASSERT_TRUE(driver->tap("Button_autoFight"));
  int frames = 0;
  ASSERT_TRUE(driver->runUntil(
      [&] {
        if (++frames % 10 == 0)
          if (auto* dialogue = app::NewGuildeLayer::current()) driver->tap(*dialogue);
        return driver->sceneName() == "SpaceScene";
      },
      3000))
      << driver->alertText();
  ASSERT_TRUE(shows("CheckBox_boy"));
  ASSERT_TRUE(driver->tap("Button_confirm"));
  ASSERT_TRUE(shows("TextField_input"));
  dynamic_cast<engine::TextField*>(driver->find("TextField_input"))->setString("新玩家");
  ASSERT_TRUE(driver->tap("Button_confirm"));
  // Named, the tutorial resumes at step 127 on the campaign map, its first stage ahead.
  ASSERT_TRUE(driver->runUntil([&] { return driver->sceneName() != "SpaceScene"; })) << driver->alertText();
  ASSERT_TRUE(at("TollgateScene")) << driver->sceneName();
  EXPECT_EQ(guide(), 127);
  EXPECT_EQ(data().roleData().player_info().name, "新玩家");
  EXPECT_EQ(driver->game().player().info.diamond(), driver->game().player().newPlayerDiamond);  // the first name is free
}

// The unattended player (the run script's, without a display) goes on into the tutorial as a
// person would: it taps where the hand points, which the log names in window pixels for whoever
// drives the window from outside, and only then says it is done.
TEST_F(HomeRoad, TheUnattendedPlayerTapsTheTutorialStepsWhereTheHandPoints) {
  CapturedLog log;
  driver = std::make_unique<ClientDriver>();
  driver->game().player().info.set_guide(15);  // the hand on the capsule machines
  driver->http().put("/OpenConfig.json", R"({"need_guide": false, "is_ios": false, "rank": true})");
  driver->startClient("unattended");
  const auto logged = [&](const std::string& start) {
    return std::count_if(log.lines.begin(), log.lines.end(), [&](const std::string& line) { return line.rfind(start, 0) == 0; });
  };
  ASSERT_TRUE(driver->runUntil([&] { return logged("logged in as") > 0; }, 20000)) << driver->sceneName();
  EXPECT_GE(logged("tutorial hand at "), 1);
  EXPECT_NE(guide(), 15) << "the hand was tapped";
  const auto& scenes = driver->scenes();
  EXPECT_NE(std::find(scenes.begin(), scenes.end(), "TwistedEggScene"), scenes.end()) << "the step's screen opened";
}

TEST_F(HomeRoad, TheSwitchThatTurnsTheTutorialOffSendsANewPlayerToNamingAndEveryoneElseHome) {
  for (const bool newPlayer : {true, false}) {
    driver = std::make_unique<ClientDriver>(logintest::ServerSetup{.newPlayer = newPlayer});
    if (!newPlayer) driver->game().player().info.set_guide(15);
    driver->http().put("/OpenConfig.json", R"({"need_guide": true, "is_ios": false, "rank": true})");
    driver->startClient();
    ASSERT_NO_FATAL_FAILURE(throughLogin());
    ASSERT_TRUE(at(newPlayer ? "SpaceScene" : "HomeScene")) << driver->sceneName();
    EXPECT_EQ(std::count(driver->scenes().begin(), driver->scenes().end(), "BattleScene"), 0) << "no tutorial battle";
    EXPECT_EQ(guide(), 0);
    if (!newPlayer) { EXPECT_FALSE(overlayShown()) << "a saved step is not resumed"; }
  }
}

TEST_F(HomeRoad, TheWorldBossButtonCountsDownToTheFightOnFightDaysOnly) {
  struct Case {
    const char* day;
    std::int64_t noon;  // 12:00:00 server time
    bool shown;
  };
  for (const Case& c : {Case{"Wednesday", 1797998400, true}, Case{"Tuesday", 1797912000, false}}) {
    logintest::ServerSetup setup;
    setup.adjust = [&c](devserver::GameServer::Options& o) { o.clock = [&c] { return c.noon; }; };
    driver = std::make_unique<ClientDriver>(setup);
    driver->game().player().info.set_guide(0);
    driver->http().put("/OpenConfig.json", R"({"need_guide": false, "world_boss": true, "rank": true})");
    driver->startClient();
    ASSERT_NO_FATAL_FAILURE(throughLogin());
    ASSERT_TRUE(at("HomeScene")) << driver->alertText();
    driver->settle();
    EXPECT_EQ(driver->find("Node_holeButton") != nullptr, c.shown) << c.day;
    if (!c.shown) continue;
    // Just under eight hours before 19:59:59, counted down on the frame clock.
    EXPECT_EQ(text("Text_time").substr(0, 4), "07:5") << text("Text_time");
    const std::int64_t left = home()->worldBoss()->left();
    driver->runUntil([] { return false; }, 120);
    EXPECT_EQ(home()->worldBoss()->left(), left - 2);
    shoot("home_world_boss");
  }
}

TEST_F(HomeRoad, PointingStepLeadsToItsScreenAndButtonsWaitMeanwhile) {
  ASSERT_NO_FATAL_FAILURE(loginAt(15));
  ASSERT_TRUE(at("HomeScene")) << driver->alertText();
  ASSERT_TRUE(overlayShown());
  shootTutorial("tutorial_pointer");
  // A forced step: a tap beside the target reaches nothing, the step stays.
  touch(centre("Button_renwu"));
  driver->settle();
  EXPECT_EQ(guide(), 15);
  EXPECT_EQ(driver->sceneName(), "HomeScene");
  ASSERT_NE(app::NewGuildeLayer::current(), nullptr);
  // The box is 100 x 100 around the target, edges included.
  const engine::Vec2 target = centre("Button_niudan");
  EXPECT_TRUE(app::NewGuildeLayer::touchBox().contains({target.x + 50, target.y}));
  EXPECT_FALSE(app::NewGuildeLayer::touchBox().contains({target.x + 51, target.y}));
  touch(target);
  EXPECT_EQ(guide(), 16);
  EXPECT_TRUE(at("TwistedEggScene", 300));
}

TEST_F(HomeRoad, FreeStepEndsTheTutorialOnATapBesideItsTarget) {
  ASSERT_NO_FATAL_FAILURE(loginAt(224));
  ASSERT_TRUE(at("HomeScene")) << driver->alertText();
  ASSERT_TRUE(overlayShown());
  touch(centre("Button_fuben"));
  EXPECT_EQ(app::NewGuildeLayer::current(), nullptr);
  EXPECT_EQ(guide(), 0);
  ASSERT_TRUE(driver->runUntil([&] { return savedGuide() == 0; }, 300));
}

TEST_F(HomeRoad, SkipAsksFirstAndEndsTheTutorialOnYes) {
  ASSERT_NO_FATAL_FAILURE(loginAt(15));
  ASSERT_TRUE(at("HomeScene")) << driver->alertText();
  ASSERT_TRUE(overlayShown());
  const auto box = app::NewGuildeLayer::skipBox(engine::Director::instance().visibleSize().width);
  touch({box.midX(), box.midY()});
  ASSERT_TRUE(driver->answer("Button_NO"));
  driver->settle();
  EXPECT_EQ(guide(), 15);
  ASSERT_NE(app::NewGuildeLayer::current(), nullptr);
  touch({box.midX(), box.midY()});
  ASSERT_TRUE(driver->answer("Button_YES"));
  driver->settle();
  EXPECT_EQ(guide(), 0);
  EXPECT_EQ(app::NewGuildeLayer::current(), nullptr);
  ASSERT_TRUE(driver->runUntil([&] { return savedGuide() == 0; }, 300));
}

TEST_F(HomeRoad, DialoguesChainAndARestartResumesAtTheSavedStep) {
  ASSERT_NO_FATAL_FAILURE(loginAt(119));
  ASSERT_TRUE(at("HomeScene")) << driver->alertText();
  ASSERT_TRUE(overlayShown());
  ASSERT_TRUE(driver->runUntil([&] { return savedGuide() == 119; }, 300));
  shootTutorial("tutorial_bubble");
  touch({512, 320});
  EXPECT_EQ(guide(), 134);  // the dialogue's next step, which points at the pet bag at once
  ASSERT_TRUE(overlayShown());
  touch(centre("Button_yingling"));
  EXPECT_EQ(guide(), 135);
  ASSERT_TRUE(driver->runUntil([&] { return savedGuide() == 135; }, 300));
  // The login resumes at the saved step's screen, the pet bag. Until that screen is built the
  // player starts at home with the tutorial paused, and the server keeps the step.
  driver->client().myApp().restart();
  ASSERT_NO_FATAL_FAILURE(throughLogin());
  if (app::ViewRegistry::shared().has("BagPetScene")) {
    ASSERT_TRUE(at("BagPetScene")) << driver->alertText();
    EXPECT_EQ(guide(), 135);
  } else {
    ASSERT_TRUE(at("HomeScene")) << driver->alertText();
    EXPECT_EQ(guide(), 0);
    driver->tap("Button_renwu");  // the home buttons answer again
    EXPECT_TRUE(shows("TaskListLayer", 120));
  }
  EXPECT_EQ(savedGuide(), 135);
}

TEST_F(HomeRoad, PortraitDialogueTypesItsTextBeforeATapCounts) {
  ASSERT_NO_FATAL_FAILURE(loginAt(34));
  ASSERT_TRUE(at("HomeScene")) << driver->alertText();
  ASSERT_TRUE(overlayShown());
  // The text is typed 0.05 s a character; a tap before it is complete does nothing.
  EXPECT_FALSE(app::NewGuildeLayer::show_all());
  touch({512, 320});
  EXPECT_EQ(guide(), 34);
  ASSERT_TRUE(driver->runUntil([] { return app::NewGuildeLayer::show_all(); }, 300));
  auto* text = dynamic_cast<engine::Text*>(driver->find("Text"));
  ASSERT_NE(text, nullptr);
  EXPECT_NE(text->string().find(data().roleData().player_info().name), std::string::npos);  // the name filled in
  shootTutorial("tutorial_left");
  touch({512, 320});
  EXPECT_EQ(guide(), 35);
}

TEST_F(HomeRoad, ADailyTaskClaimReachesTheBagAndFillsAPointChest) {
  ASSERT_NO_FATAL_FAILURE(loginAt(0));
  ASSERT_TRUE(at("HomeScene")) << driver->alertText();
  const auto potions = data().bagData().itemNum(10001, app::Define::Item_Type::ITEM);
  ASSERT_TRUE(driver->tap("Button_renwu"));
  ASSERT_TRUE(shows("TaskListLayer"));
  auto* list = dynamic_cast<app::TaskListLayer*>(driver->find("TaskListLayer"));
  ASSERT_NE(list, nullptr);
  // The list lays out one row a frame.
  const auto rowsShown = [&] {
    auto* rows = dynamic_cast<engine::ScrollView*>(driver->find("ScrollView_message_1"));
    return rows != nullptr ? rows->innerContainer().children().size() : 0;
  };
  ASSERT_TRUE(driver->runUntil([&] { return list->daily().size() == 5 && rowsShown() == 5; }, 300));
  driver->settle();
  shoot("tasks_daily");
  // Claimable first, then taken, not taken and claimed, by id within each.
  std::vector<int> order;
  for (const auto& row : list->daily()) order.push_back(row.mission_id);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 5, 3, 4}));
  EXPECT_EQ(list->points(), 40);
  ASSERT_TRUE(driver->tap("Button_receive"));  // the only claimable daily row: mission 1
  ASSERT_TRUE(driver->runUntil([&] { return list->points() == 50; }, 300));
  ASSERT_TRUE(driver->runUntil(
      [&] { return data().bagData().itemNum(10001, app::Define::Item_Type::ITEM) == potions + 5; }, 300));
  EXPECT_EQ(driver->game().missions().missions().at(1).status, 4);
  EXPECT_EQ(driver->game().missions().points(), 50);
  // The 50-point chest is now open to claim; the 100-point one shows its preview.
  list->tapChest(100);
  EXPECT_NE(driver->find("TaskListBox"), nullptr);
  list->tapChest(50);
  ASSERT_TRUE(driver->runUntil([&] { return list->chestsTaken()[0] == 1; }, 300));
  EXPECT_EQ(driver->game().missions().chestsTaken(), 1);
  // A second claim of the same task is refused by the server and changes nothing.
  list->claimTask(1);
  driver->settle();
  EXPECT_EQ(list->points(), 50);
  EXPECT_EQ(data().bagData().itemNum(10001, app::Define::Item_Type::ITEM), potions + 5 + 1);  // the chest's potion
}

TEST_F(HomeRoad, AchievementTabHidesClaimedRowsUnlessTheyAreKeptVisible) {
  ASSERT_NO_FATAL_FAILURE(loginAt(0));
  ASSERT_TRUE(at("HomeScene")) << driver->alertText();
  app::FastGoHelper::shared().OpenScene(166);  // the task list on its achievement tab
  ASSERT_TRUE(shows("TaskListLayer"));
  auto* list = dynamic_cast<app::TaskListLayer*>(driver->find("TaskListLayer"));
  ASSERT_TRUE(driver->runUntil([&] { return !list->achievements().empty(); }, 300));
  driver->settle();
  std::vector<int> order;
  for (const auto& row : list->achievements()) order.push_back(row.mission_id);
  EXPECT_EQ(order, (std::vector<int>{20, 21, 22}));  // 23 is claimed and not kept visible
  EXPECT_EQ(list->shownTab(), 2);
  EXPECT_FALSE(driver->find("Node_down"));  // the points panel belongs to the daily tab
  shoot("tasks_achievements");
  const struct {
    std::int64_t value;
    std::string text;
  } counts[] = {{9999, "9999"}, {10000, "1萬"}, {123456789, "1234十萬"}, {1000000000, "1000000000"}};
  for (const auto& c : counts) { EXPECT_EQ(app::GetWanValue(c.value), c.text) << c.value; }
}

TEST_F(HomeRoad, ProfileRenameForDiamondsAndSettingsKeptOnTheDevice) {
  ASSERT_NO_FATAL_FAILURE(loginAt(0));
  ASSERT_TRUE(at("HomeScene")) << driver->alertText();
  ASSERT_TRUE(driver->tap("Image_tianjia"));  // the player's own head
  ASSERT_TRUE(shows("RoleInfoLayer"));
  driver->settle();
  auto& info = data().roleData().player_info();
  EXPECT_EQ(text("Text_id"), "ID:" + std::to_string(info.player_id));
  // Vigor is full; stamina below its cap counts down to its next point.
  EXPECT_NE(text("Text_vigor_time").find("已回滿"), std::string::npos);
  EXPECT_NE(text("Text_energy_time").find("00:0"), std::string::npos) << text("Text_energy_time");
  shoot("profile");
  ASSERT_TRUE(driver->tap("Button_rename"));
  ASSERT_TRUE(shows("ChangeNameLayer"));
  driver->settle();
  // An empty name asks for a name (the one text the login's empty account shares).
  ASSERT_TRUE(driver->tap("Button_confirm"));
  ASSERT_TRUE(driver->answer("Button_YES"));
  ASSERT_TRUE(shows("Text_tip_N"));
  EXPECT_EQ(text("Text_tip_N"), "請輸入名稱");
  driver->settle();
  dynamic_cast<engine::TextField*>(driver->find("TextField_name"))->setString("新名字");
  shoot("rename");
  const auto diamonds = info.diamond;
  ASSERT_TRUE(driver->tap("Button_confirm"));
  ASSERT_TRUE(driver->answer("Button_YES"));
  ASSERT_TRUE(driver->runUntil([&] { return info.name == "新名字"; }, 300));
  ASSERT_TRUE(driver->runUntil([&] { return info.diamond == diamonds - 100; }, 300));
  EXPECT_EQ(driver->game().player().info.name(), "新名字");
  EXPECT_EQ(text("Text_130"), "新名字");  // the home screen heard the change
  EXPECT_EQ(driver->find("ChangeNameLayer"), nullptr);
  // Too few diamonds: refused before anything is sent.
  info.diamond = 99;
  {
    app::ChangeNameLayer poor;
    poor.confirmed("另一個");
  }
  driver->settle();
  EXPECT_EQ(driver->game().player().info.name(), "新名字");

  // Random names: the same second draws the same name; male parts 1, 2, 4, female 1, 3, 4.
  EXPECT_EQ(app::randomNewName(true, 1234), app::randomNewName(true, 1234));
  const std::string male = app::randomNewName(true, 99), female = app::randomNewName(false, 99);
  ASSERT_EQ(male.size(), 9u);  // three parts of one character, three bytes each
  EXPECT_NE(std::string("風龍虎岩鷹").find(male.substr(3, 3)), std::string::npos) << male;
  EXPECT_NE(std::string("雪花月雲鈴").find(female.substr(3, 3)), std::string::npos) << female;

  app::FastGoHelper::shared().OpenScene(153);
  ASSERT_TRUE(shows("SystemSettingLayer"));
  auto* settings = dynamic_cast<app::SystemSettingLayer*>(driver->find("SystemSettingLayer"));
  ASSERT_NE(settings, nullptr);
  driver->settle();
  settings->changeTab(2);
  ASSERT_TRUE(shows("ProjectNode_push_03"));
  shoot("settings");
  engine::KeyValueStore::shared().remove("push_super_1");
  auto* third = driver->find("ProjectNode_push_03");
  ASSERT_TRUE(driver->tap(*app::findBelow(*third, "Button_switch")));
  EXPECT_FALSE(engine::KeyValueStore::shared().getBool("push_super_1", true));
  engine::KeyValueStore::shared().remove("push_super_1");
}

// The profile's energy below its cap comes back one point each energy_recover_time on the
// server's clock: the countdown runs to the point, the count rises by one when it is due and the
// countdown starts again from the whole interval; at the cap it says so.
TEST_F(HomeRoad, TheProfilesEnergyRisesAPointEachRecoveryIntervalAsItsCountdownRunsOut) {
  auto now = std::make_shared<std::atomic<std::int64_t>>(ClientDriver::kPinnedNow);
  logintest::ServerSetup setup;
  setup.adjust = [now](devserver::GameServer::Options& o) { o.clock = [now] { return now->load(); }; };
  ASSERT_NO_FATAL_FAILURE(loginAt(0, setup));
  ASSERT_TRUE(at("HomeScene")) << driver->alertText();
  ASSERT_TRUE(driver->tap("Image_tianjia"));
  ASSERT_TRUE(shows("RoleInfoLayer"));
  driver->settle();
  const auto energy = [&] { return data().roleData().player_info().energy; };
  // The seconds the countdown shows (its last eight letters, HH:MM:SS).
  const auto countdown = [&] {
    const std::string shown = text("Text_energy_time");
    if (shown.size() < 8) return std::int64_t{-1};
    const std::string clock = shown.substr(shown.size() - 8);
    return std::int64_t{std::stoi(clock.substr(0, 2)) * 3600 + std::stoi(clock.substr(3, 2)) * 60 + std::stoi(clock.substr(6, 2))};
  };
  const std::int64_t start = energy();
  ASSERT_EQ(start, 96) << "the sample player's energy, 4 below the cap of 100";
  EXPECT_EQ(text("Text_energy"), "96/100");
  const std::int64_t interval = 360;  // st_const_data energy_recover_time
  std::int64_t due = driver->game().stamina().nextPointAt(devserver::PlayerStamina::kEnergy);
  ASSERT_EQ(due, ClientDriver::kPinnedNow + interval) << "counted from the server's start, below the cap";
  EXPECT_NEAR(countdown(), interval, 2) << text("Text_energy_time");
  for (std::int64_t point = 1; point <= 4; ++point) {
    SCOPED_TRACE(point);
    now->store(due - 10);
    driver->moveClientClock(due - 10);
    driver->runUntil([] { return false; }, 70);
    EXPECT_EQ(energy(), start + point - 1) << "not before its time";
    EXPECT_NEAR(countdown(), 9, 2) << text("Text_energy_time");
    now->store(due);
    driver->moveClientClock(due);
    ASSERT_TRUE(driver->runUntil([&] { return energy() == start + point; }, 120)) << "the point comes when it is due";
    driver->runUntil([] { return false; }, 130);  // the countdown is written once a second: 0, then the next interval
    EXPECT_EQ(text("Text_energy"), std::to_string(start + point) + "/100");
    if (point < 4) {
      EXPECT_NEAR(countdown(), interval, 2) << "the next point counts from this one: " << text("Text_energy_time");
    }
    due += interval;
  }
  EXPECT_NE(text("Text_energy_time").find("已回滿"), std::string::npos) << "at the cap nothing counts: " << text("Text_energy_time");
  EXPECT_EQ(driver->game().stamina().nextPointAt(devserver::PlayerStamina::kEnergy), 0);
  now->store(due + interval);
  driver->moveClientClock(due + interval);
  driver->runUntil([] { return false; }, 60);
  EXPECT_EQ(energy(), 100) << "none above the cap";
}

TEST_F(HomeRoad, PortraitPanelsAndTheMascotFollowTheirRows) {
  // Step 62 talks from the right; step 123 brings the mascot once its text is typed, and it stays
  // over the next dialogue until step 124's dialogue, whose row removes it, is tapped away.
  ASSERT_NO_FATAL_FAILURE(loginAt(62));
  ASSERT_TRUE(at("HomeScene")) << driver->alertText();
  ASSERT_TRUE(overlayShown());
  ASSERT_TRUE(driver->runUntil([] { return app::NewGuildeLayer::show_all(); }, 300));
  ASSERT_NE(driver->find("Image_baseMap_02"), nullptr);
  EXPECT_GT(driver->find("Image_baseMap_02")->position().x, 0);  // the portrait stands on the right
  shootTutorial("tutorial_right");

  ASSERT_NO_FATAL_FAILURE(loginAt(123));
  ASSERT_TRUE(at("HomeScene")) << driver->alertText();
  ASSERT_TRUE(overlayShown());
  auto mascot = [] {
    auto* scene = engine::Director::instance().runningScene();
    return scene ? scene->childByTag(app::NewGuildeLayer::kMascotTag) : nullptr;
  };
  EXPECT_EQ(mascot(), nullptr);
  ASSERT_TRUE(driver->runUntil([] { return app::NewGuildeLayer::show_all(); }, 300));
  ASSERT_NE(mascot(), nullptr);
  shootTutorial("tutorial_mascot");
  touch({512, 320});
  EXPECT_EQ(guide(), 124);
  ASSERT_TRUE(driver->runUntil([] { return app::NewGuildeLayer::show_all(); }, 300));
  EXPECT_NE(mascot(), nullptr);
  touch({512, 320});
  EXPECT_EQ(guide(), 125);
  EXPECT_EQ(mascot(), nullptr);
}

TEST_F(HomeRoad, ASoftGuideShowsItsOwnBubbleAndATapBesideItLeavesTheTutorialStep) {
  ASSERT_NO_FATAL_FAILURE(loginAt(0));
  ASSERT_TRUE(at("HomeScene")) << driver->alertText();
  driver->settle();
  data().roleData().player_info().guide = 10002;  // soft guide 2 reached; the home buttons wait
  int tapped = 0;
  const app::NewGuildeLayer::Params soft{2, 2};
  app::NewGuildeLayer::show(driver->find("Button_zhenxing"), [&] { ++tapped; }, soft);
  ASSERT_TRUE(overlayShown());
  EXPECT_EQ(text("Text_guide"), "點這裡，把寵物放進道場修煉吧！");
  EXPECT_TRUE(app::NewGuildeLayer::show_all());
  EXPECT_EQ(driver->find("Panel_backdrop")->opacity(), 0);  // no dimming, no skip
  EXPECT_EQ(driver->find("Image_skip"), nullptr);
  shootTutorial("tutorial_soft");
  touch(centre("Button_renwu"));
  EXPECT_EQ(app::NewGuildeLayer::current(), nullptr);
  EXPECT_EQ(guide(), 10002);
  EXPECT_EQ(tapped, 0);

  app::NewGuildeLayer::show(driver->find("Button_zhenxing"), [&] { ++tapped; }, soft);
  ASSERT_TRUE(overlayShown());
  touch(centre("Button_zhenxing"));
  EXPECT_EQ(tapped, 1);
  EXPECT_EQ(app::NewGuildeLayer::current(), nullptr);
  driver->settle();
  EXPECT_EQ(savedGuide(), 0);  // nothing was saved on the way
}

TEST_F(HomeRoad, ADragGuideHandsTheDragOverAndEndsOnlyOnItsEndWidget) {
  ASSERT_NO_FATAL_FAILURE(loginAt(0));
  ASSERT_TRUE(at("HomeScene")) << driver->alertText();
  driver->settle();
  data().roleData().player_info().guide = 62;
  std::vector<std::string> seen;
  app::NewGuildeLayer::TouchMoveCallbacks callbacks;
  callbacks.onBegain = [&](const engine::Touch&) { seen.push_back("begin"); };
  callbacks.onMove = [&](const engine::Touch&) { seen.push_back("move"); };
  callbacks.onCancel = [&](const engine::Touch&) { seen.push_back("cancel"); };
  callbacks.onEnd = [&](const engine::Touch&) { seen.push_back("end"); };
  callbacks.endcallback = [&] { seen.push_back("done"); };
  auto* from = driver->find("Button_zhenxing");
  auto* to = driver->find("Button_yingling");
  const engine::Vec2 point{10, 20};
  app::NewGuildeLayer::showTouchMove(from, to, callbacks, 62, point);
  ASSERT_NE(app::NewGuildeLayer::current(), nullptr);
  EXPECT_EQ(driver->find("Panel_backdrop"), nullptr);
  ASSERT_NE(driver->find("Image_baseMap_02"), nullptr);  // the panel of the given step, on the right
  EXPECT_GT(driver->find("Image_baseMap_02")->position().x, 0);

  // The hand goes from the start widget's point to the end widget's in 3 s, then starts over.
  const engine::Vec2 a = from->convertToWorldSpace(point), b = to->convertToWorldSpace(point);
  auto* hand = driver->find("TX_yindao");
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->position(), a);
  // The hand is the packaged armature, tapping with its finger on the point.
  auto* armature = dynamic_cast<engine::ArmatureNode*>(hand);
  ASSERT_NE(armature, nullptr);
  EXPECT_FALSE(armature->isStandIn());
  EXPECT_NE(armature->bone("hand"), nullptr);
  EXPECT_EQ(armature->animation().currentMovement(), "TX_yindao");
  driver->runUntil([] { return false; }, 90);
  EXPECT_NEAR(hand->position().x, (a.x + b.x) / 2, 2);
  driver->runUntil([] { return false; }, 100);
  EXPECT_LT(std::abs(hand->position().x - a.x), std::abs(hand->position().x - b.x));
  ASSERT_TRUE(driver->runUntil([] { return app::NewGuildeLayer::show_all(); }, 300));
  // Dragging along the bottom row, the hand's picture stays on the screen: turned over, it points
  // down at the buttons from above.
  const engine::Rect drawn = layoutcheck::detail::drawnBoxOf(*armature->bone("hand"));
  EXPECT_GE(drawn.minY(), 0) << layoutcheck::detail::describe(drawn);
  EXPECT_LE(drawn.maxY(), 640) << layoutcheck::detail::describe(drawn);
  shootTutorial("tutorial_touch_move");

  auto& events = engine::Director::instance().events();
  auto drag = [&](engine::Vec2 start, engine::Vec2 end) {
    events.dispatchTouch(engine::TouchPhase::Began, 0, start);
    events.dispatchTouch(engine::TouchPhase::Moved, 0, (start + end) * 0.5f);
    events.dispatchTouch(engine::TouchPhase::Ended, 0, end);
  };
  drag(centre("Button_renwu"), centre("Button_yingling"));  // not begun on the start widget
  EXPECT_TRUE(seen.empty());
  drag(centre("Button_zhenxing"), centre("Button_renwu"));  // let go beside the end widget
  EXPECT_EQ(seen, (std::vector<std::string>{"begin", "move", "cancel"}));
  ASSERT_NE(app::NewGuildeLayer::current(), nullptr);
  seen.clear();
  drag(centre("Button_zhenxing"), centre("Button_yingling"));
  EXPECT_EQ(seen, (std::vector<std::string>{"begin", "move", "end", "done"}));
  EXPECT_EQ(app::NewGuildeLayer::current(), nullptr);
}

TEST_F(HomeRoad, TheActivityIntroductionShowsOnEntryUntilItsFirstPictureIsClosed) {
  ASSERT_NO_FATAL_FAILURE(loginAt(0));
  ASSERT_TRUE(at("HomeScene")) << driver->alertText();
  // The server's own announcements and their descriptions arrive first, so that only the three
  // below count (on a slow machine a description that loaded late added a third picture).
  driver->settle();
  driver->client().link().activity().ReplaceOpenActivityList({});
  auto announce = [&](int id, int kind) {
    auto info = std::make_shared<app::ActivityInfo>(id, kind, 0, 0);
    info->mergeDescription({{"header", {{"activeID", id}, {"activeType", kind}}}});
    driver->client().link().activity().AddOpenActivityInfo(info);
  };
  announce(1, 9);
  announce(2, 5);  // a daily activity: not introduced
  announce(3, 27);
  data().roleData().player_info().show_active_introduce = true;
  auto introduction = [&] { return dynamic_cast<app::ShowActivity*>(driver->find("ShowActivity")); };
  driver->client().myApp().enterScene("HomeScene");
  ASSERT_TRUE(driver->runUntil([&] { return introduction() != nullptr; }, 120));
  EXPECT_EQ(introduction()->pictureCount(), 2u);
  driver->settle();
  // The pictures lie one over the other: the top one closes alone, the first (lowest) closes all.
  auto closeTop = [&] {
    auto& picture = *introduction()->children().back();
    ASSERT_FALSE(picture.children().empty());
    ASSERT_TRUE(driver->tap(*picture.children().front()));
    driver->settle();
  };
  ASSERT_NO_FATAL_FAILURE(closeTop());
  ASSERT_NE(introduction(), nullptr);
  EXPECT_TRUE(data().roleData().player_info().show_active_introduce);
  ASSERT_NO_FATAL_FAILURE(closeTop());
  EXPECT_EQ(introduction(), nullptr);
  EXPECT_FALSE(data().roleData().player_info().show_active_introduce);
  driver->client().myApp().enterScene("HomeScene");
  driver->settle();
  EXPECT_EQ(introduction(), nullptr);
}

TEST_F(HomeRoad, TheHelperMissionShowsItsStateJumpsToItsFeatureAndFoldsForTheBottomMenu) {
  ASSERT_NO_FATAL_FAILURE(loginAt(0));
  ASSERT_TRUE(at("HomeScene")) << driver->alertText();
  driver->settle();
  auto& helper = data().roleData().state().helper;
  auto& panel = home()->helpNode()->map();
  auto show = [&](std::int64_t mission, int status, std::int64_t step) {
    helper.current_mission_id = mission;
    helper.status = status;
    data().roleData().player_info().guide = step;
    app::global::QelEventCenter().DispichEvent(app::QelEvent::Helper);
  };
  const struct {
    std::int64_t mission;
    int status;
    std::int64_t guide;
    bool shown, go, reward;
  } cases[] = {
      {5, 0, 0, true, true, false},     // unfinished: the go button
      {5, 1, 0, true, false, true},     // finished, no go picture: the reward panel
      {0, 0, 0, false, false, false},   // no mission
      {5, 0, 50, false, false, false},  // the first part of the tutorial
      {5, 0, 138, true, true, false},   // later steps show it
      {99, 0, 0, false, false, false},  // a mission the table does not know
  };
  for (const auto& c : cases) {
    show(c.mission, c.status, c.guide);
    EXPECT_EQ(panel.at("Image_floor").isVisible(), c.shown) << c.mission << "/" << c.status << "/" << c.guide;
    if (!c.shown) continue;
    EXPECT_EQ(panel.at("Button_go").isVisible(), c.go) << c.mission << "/" << c.status;
    EXPECT_EQ(panel.at("Panel_reward").isVisible(), c.reward) << c.mission << "/" << c.status;
  }

  // While the tutorial runs a tap does nothing; after it the finished mission leads to its reward.
  show(5, 1, 138);
  driver->tap(panel.at("Panel_reward"));
  driver->settle();
  EXPECT_EQ(driver->find("TaskListLayer"), nullptr);
  show(5, 1, 0);
  driver->settle();
  ASSERT_TRUE(driver->screenshot("home/helper_mission"));
  driver->tap(panel.at("Panel_reward"));
  EXPECT_TRUE(shows("TaskListLayer", 120));
  // The home places its 限時 button as it is entered, from the limited-time activities the
  // server has listed by then: the list is in first, so that the folded picture holds the button.
  ASSERT_TRUE(driver->runUntil([&] { return !driver->client().link().activity().GetLimitActivity().empty(); }, 3000));
  driver->client().myApp().enterScene("HomeScene");
  ASSERT_TRUE(driver->runUntil([&] { return home() && home()->helpNode() && driver->find("Image_floor"); }, 300));
  driver->settle();

  // The picture folds the panel without a word to the home screen, and opens it again; the
  // bottom menu's switch folds it out of the way and, switched back, leaves it folded.
  auto& fresh = home()->helpNode()->map();
  auto& floor = fresh.at("Image_floor");
  auto& menu = home()->mainui().at("Node_dicaidan");
  auto& under = home()->mainui().at<engine::CheckBox>("CheckBox_button_under");
  ASSERT_EQ(floor.position().x, 0);
  driver->tap(fresh.at("Image_picture"));
  EXPECT_EQ(floor.position().x, app::HelpNode::kHelpMoveX);
  EXPECT_FALSE(menu.isVisible());
  EXPECT_TRUE(fresh.at("Text_help_down_N").isVisible());
  EXPECT_TRUE(home()->mainui().at("Button_xianshi").isVisible());
  ASSERT_TRUE(driver->screenshot("home/helper_mission_folded"));
  driver->tap(fresh.at("Image_picture"));
  EXPECT_EQ(floor.position().x, 0);
  EXPECT_FALSE(menu.isVisible());
  driver->tap(under);
  EXPECT_EQ(floor.position().x, app::HelpNode::kHelpMoveX);
  EXPECT_TRUE(menu.isVisible());
  driver->tap(under);
  EXPECT_FALSE(menu.isVisible());
  EXPECT_EQ(floor.position().x, app::HelpNode::kHelpMoveX);
}

// Gives the window its first size back when a test that resized it ends.
struct WindowSizeBack {
  WindowSizeBack() = default;
  WindowSizeBack(const WindowSizeBack&) = delete;
  WindowSizeBack& operator=(const WindowSizeBack&) = delete;
  ~WindowSizeBack() {
    engine::Director::instance().setFrameSize({1024, 640});
    app::fitScreensToWindow();
  }
};

// A window resized while the home shows a popup with text in its field: the home's columns go to
// the new screen's edges, its map layers cover the screen's whole width, the popup covers it too,
// while nothing else moves on: no scene entered again, no request, the map's scroll, the typed
// text and the tutorial step as they were.
TEST_F(HomeRoad, AResizedWindowLaysTheHomeAndItsPopupOutAgainWhereTheyStand) {
  ASSERT_NO_FATAL_FAILURE(loginAt(0));
  ASSERT_TRUE(at("HomeScene"));
  driver->settle();
  auto& director = engine::Director::instance();
  const WindowSizeBack frameBack;
  auto* map = dynamic_cast<engine::ScrollView*>(driver->find("ScrollView_map_5"));
  ASSERT_NE(map, nullptr);
  map->setInnerContainerPosition({map->innerContainerPosition().x - 40, map->innerContainerPosition().y});
  const engine::Vec2 scrolled = map->innerContainerPosition();
  const auto niudan = [&] {
    engine::Node* button = driver->find("Button_niudan");
    return button->convertToWorldSpace({0, 0});
  };
  const engine::Vec2 niudanAt1024 = niudan();
  ASSERT_TRUE(driver->tap("Button_103"));
  ASSERT_TRUE(shows("TextField_typeIn"));
  driver->settle();
  auto* field = dynamic_cast<engine::TextField*>(driver->find("TextField_typeIn"));
  ASSERT_NE(field, nullptr);
  field->setString("大家好");
  const double guide = data().roleData().player_info().guide;
  const std::size_t requests = driver->requestsSince(0).size();
  const std::size_t scenes = driver->scenes().size();
  auto* popup = field->parent();
  while (popup && !dynamic_cast<app::UILayer*>(popup)) popup = popup->parent();
  ASSERT_NE(popup, nullptr);

  struct Case {
    engine::Size window;
    float visibleWidth;
  } cases[] = {{{1280, 720}, 1280.f / 720 * 640}, {{1280, 800}, 1024}, {{1200, 640}, 1200}, {{1024, 640}, 1024}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.window.width) + " x " + std::to_string(c.window.height));
    director.setFrameSize(c.window);
    app::fitScreensToWindow();  // as the client does on the window's resize
    ASSERT_FLOAT_EQ(director.visibleSize().width, c.visibleWidth);
    driver->settle();
    auto* right = driver->find("Panel_right");
    ASSERT_NE(right, nullptr);
    EXPECT_FLOAT_EQ(right->parent()->convertToWorldSpace(right->position()).x, c.visibleWidth);
    for (const char* button : {"Button_niudan", "Button_renwu", "Button_fuben"}) {
      auto* node = driver->find(button);
      ASSERT_NE(node, nullptr) << button;
      const engine::Vec2 corner = node->convertToWorldSpace({node->contentSize().width, 0});
      EXPECT_LE(corner.x, c.visibleWidth + 1) << button << " lies inside the window";
      EXPECT_GT(corner.x, 0) << button;
    }
    // The top row keeps the places the screen gave its buttons, beside the right edge.
    EXPECT_FLOAT_EQ(niudan().x - niudanAt1024.x, c.visibleWidth - 1024);
    for (int i = 1; i <= 5; ++i) {
      auto* layer = dynamic_cast<engine::ScrollView*>(driver->find("ScrollView_map_" + std::to_string(i)));
      ASSERT_NE(layer, nullptr);
      EXPECT_FLOAT_EQ(layer->contentSize().width, c.visibleWidth) << "map layer " << i << " covers the screen";
      EXPECT_GE(layer->innerContainerSize().width, c.visibleWidth) << "map layer " << i;
    }
    EXPECT_GE(driver->find("Panel_map_1")->contentSize().width, c.visibleWidth) << "the sky covers its layer";
    EXPECT_EQ(popup->contentSize(), director.visibleSize()) << "the popup covers the screen";
    EXPECT_EQ(map->innerContainerPosition(), scrolled);
    EXPECT_EQ(field->string(), "大家好");
    EXPECT_EQ(data().roleData().player_info().guide, guide);
  }
  EXPECT_EQ(driver->scenes().size(), scenes) << "no scene is entered again";
  EXPECT_EQ(driver->requestsSince(requests), std::vector<std::uint32_t>{}) << "nothing is asked of the server";
}


// Where the layout-point tool (the window play-through taps there) places the home's buttons is
// where the client draws them, in the window's first size and in a 16:9 window, whose wider
// screen moves the right column to its right edge. The top row and its toggle are left out: the
// screen places them by what the player has open, which a layout alone does not tell.
TEST_F(HomeRoad, TheLayoutPointToolPlacesTheHomesButtonsWhereTheClientDrawsThem) {
  ASSERT_NO_FATAL_FAILURE(loginAt(0));
  ASSERT_TRUE(at("HomeScene"));
  driver->settle();
  auto& director = engine::Director::instance();
  const WindowSizeBack frameBack;
  std::vector<engine::Node*> buttons;
  const std::function<void(engine::Node&)> gather = [&](engine::Node& node) {
    if (node.name() == "Node_caidan" || node.name() == "CheckBox_button_top") return;
    if (node.name().starts_with("Button")) buttons.push_back(&node);
    for (const auto& child : node.children()) gather(*child);
  };
  for (const char* column : {"Panel_left", "Panel_right", "Node_Bottom"}) gather(home()->mainui().at(column));
  ASSERT_GE(buttons.size(), 15U);
  for (const engine::Size window : {engine::Size{1024, 640}, engine::Size{1280, 720}}) {
    const std::string size = std::to_string(std::lround(window.width)) + "x" + std::to_string(std::lround(window.height));
    SCOPED_TRACE(size);
    director.setFrameSize(window);
    app::fitScreensToWindow();
    driver->settle();
    std::string command = std::string(PET_LAYOUT_POINT) + " --resources " PET_SOURCE_DIR " --window " + size + " MainUIView";
    for (const engine::Node* button : buttons) command += " " + button->name();
    std::FILE* tool = popen(command.c_str(), "r");
    ASSERT_NE(tool, nullptr) << command;
    std::vector<engine::Vec2> points;
    for (float x = 0, y = 0; std::fscanf(tool, "%f %f", &x, &y) == 2;) points.push_back({x, y});
    ASSERT_EQ(pclose(tool), 0) << command;
    ASSERT_EQ(points.size(), buttons.size()) << command;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const engine::Node& button = *buttons[i];
      const engine::Size box = button.contentSize();
      const engine::Vec2 drawn = director.screen().designToFrame(button.convertToWorldSpace({box.width / 2, box.height / 2}));
      EXPECT_NEAR(points[i].x, drawn.x, 1) << button.name();
      EXPECT_NEAR(points[i].y, drawn.y, 1) << button.name();
    }
  }
}
}  // namespace
