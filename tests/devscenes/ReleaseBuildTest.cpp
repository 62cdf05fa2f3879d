// In an ordinary build the developer scenes do not exist: their names do not resolve and the
// top bar's energy icon opens the profile instead. Its own program, because the scene registry
// lives for the whole process.
#include "ClientDriver.h"

#include "app/roads/MyApp.h"
#include "app/roads/ViewRegistry.h"

#include <gtest/gtest.h>

namespace {

TEST(ReleaseBuild, HasNoDeveloperScenes) {
  logintest::ServerSetup setup;
  setup.developerBuild = false;
  logintest::ClientDriver driver(setup);
  driver.startClient();
  ASSERT_TRUE(driver.runUntil([&] { return driver.sceneName() == "MainScene"; }));
  for (const char* scene : {"CheatScene", "TestBattleScene", "TestScene", "SpaceCrackTestScene"}) {
    EXPECT_FALSE(app::ViewRegistry::shared().has(scene)) << scene;
    EXPECT_EQ(driver.client().myApp().enterScene(scene), nullptr) << scene;
  }
  EXPECT_EQ(driver.sceneName(), "MainScene");
}

}  // namespace
