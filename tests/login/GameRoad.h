#pragma once

// A logged-in client at the home screen against the local server, for the end-to-end tests of
// the game screens: they enter their screen by name, as the home screen's buttons do.
#include "login/ClientDriver.h"

#include "app/roads/MyApp.h"
#include "app/roads/SceneView.h"
#include "app/roads/ViewRegistry.h"

#include "app/application/Startup/ClientRuntime.h"

#include "engine/audio/NullAudioEngine.h"
#include "engine/ui/TextField.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace logintest {

class GameRoad : public ::testing::Test {
 protected:
  // Until the home screen is registered, a bare scene stands in for it.
  class HomeStandIn : public app::SceneView {
   public:
    using SceneView::SceneView;
  };

  static void SetUpTestSuite() {
    if (!app::ViewRegistry::shared().has("HomeScene")) app::ViewRegistry::shared().add<HomeStandIn>("HomeScene");
  }

  void logIn(ServerSetup setup = {}) {
    driver = std::make_unique<ClientDriver>(std::move(setup));
    driver->startClient();
    ASSERT_TRUE(at("MainScene"));
    ASSERT_TRUE(shows("Button_confirm"));
    ASSERT_TRUE(driver->tap("Button_confirm"));
    ASSERT_TRUE(at("LoginScene")) << driver->alertText();
    ASSERT_TRUE(shows("TextField_accountInput"));
    dynamic_cast<engine::TextField*>(driver->find("TextField_accountInput"))->setString("player");
    ASSERT_TRUE(driver->tap("Button_login"));
    ASSERT_TRUE(shows("Button_enter"));
    ASSERT_TRUE(driver->tap("Button_enter"));
    ASSERT_TRUE(at("HomeScene")) << driver->alertText();
  }

  void enter(const std::string& scene) {
    driver->client().myApp().enterScene(scene);
    ASSERT_TRUE(at(scene)) << driver->sceneName();
    driver->settle();
  }

  bool at(const std::string& scene, int frames = 3000) {
    return driver->runUntil([&] { return driver->sceneName() == scene; }, frames);
  }
  bool shows(const std::string& node, int frames = 3000) {
    return driver->runUntil([&] { return driver->find(node) != nullptr; }, frames);
  }
  int sent(std::uint32_t cmd) const {
    int n = 0;
    for (auto c : driver->game().received()) n += c == cmd;
    return n;
  }
  // Sound effects played since the last call whose file name holds `key`; the test client's
  // audio is the silent player, which records every call.
  int soundsPlayed(const std::string& key) {
    auto* audio = dynamic_cast<engine::NullAudioEngine*>(&driver->client().audio());
    if (!audio) return -1;
    int n = 0;
    for (const auto& call : audio->calls()) n += call.rfind("playEffect", 0) == 0 && call.find(key) != std::string::npos;
    audio->clearCalls();
    return n;
  }

  std::unique_ptr<ClientDriver> driver;
};

}  // namespace logintest
