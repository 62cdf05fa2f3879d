// The home screen as a player reaches it: login against the local server, the summary, the
// buttons and the tutorial steps that start there.
#include "login/ClientDriver.h"

#include "app/DataCenter/DyDataManager.h"
#include "app/DataCenter/RoleData.h"
#include "app/Home/HomeScene.h"
#include "app/MyApp.h"
#include "app/Startup/GameLink.h"
#include "app/public/NewGuildeLayer.h"

#include "engine/director/Director.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using logintest::ClientDriver;

class HomeRoad : public ::testing::Test {
 protected:
  // Logs the sample player in (tutorial step `guide`) and waits for the home screen.
  void loginAt(std::int64_t guide, logintest::ServerSetup setup = {}) {
    driver = std::make_unique<ClientDriver>(setup);
    driver->game().player().info.set_guide(static_cast<int>(guide));
    driver->startClient();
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

}  // namespace
