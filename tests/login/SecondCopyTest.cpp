// A second copy of the game started on a device whose settings store another copy holds: it
// reads the settings but cannot keep changes, and the player is told so once, on its first
// screen, before the start goes on.
#include "login/ClientDriver.h"

#include "app/base/Language.h"
#include "app/base/QelInit.h"
#include "app/roads/MyApp.h"

#include "engine/platform/KeyValueStore.h"

#include <gtest/gtest.h>

namespace {

TEST(SecondCopy, TellsOnceThatSettingsAreNotKeptAndStartsAfterTheBox) {
  logintest::ClientDriver driver;
  engine::KeyValueStore running((driver.writable() / "device_store.json").string());
  ASSERT_TRUE(running.ownsFile());
  ASSERT_TRUE(running.setString("last_account", "first-copy"));

  driver.startClient();
  ASSERT_TRUE(driver.runUntil([&] { return driver.alertShown(); }, 120)) << "no box on the first screen";
  EXPECT_NE(driver.alertText().find(app::global::Language().text("updater", "msg_settings_not_kept")), std::string::npos)
      << driver.alertText();
  EXPECT_EQ(driver.sceneName(), "LaunchScene");
  EXPECT_FALSE(engine::KeyValueStore::shared().ownsFile());
  EXPECT_EQ(engine::KeyValueStore::shared().getString("last_account"), "first-copy") << "the settings are read";
  // The start waits for the box: the next screen would take it away unread.
  driver.runUntil([] { return false; }, 300);
  EXPECT_EQ(driver.sceneName(), "LaunchScene");
  ASSERT_TRUE(driver.answer("Button_OK"));
  ASSERT_TRUE(driver.runUntil([&] { return driver.sceneName() == "MainScene"; })) << driver.sceneName();

  // A restart of the same run says nothing more.
  driver.client().myApp().restart();
  ASSERT_TRUE(driver.runUntil([&] { return driver.sceneName() == "MainScene"; })) << driver.alertText();
  EXPECT_FALSE(driver.alertShown()) << driver.alertText();
}

}  // namespace
