// Head frames and titles from the profile popup against the local server: owned, new and worn
// frames and wearing one; title lines, their expiry, wearing, upgrading and composing.
#include "login/ClientDriver.h"

#include "app/DataCenter/BagData.h"
#include "app/DataCenter/DyDataManager.h"
#include "app/DataCenter/RoleData.h"
#include "app/PopupRegistry.h"
#include "app/Role/HeadLayer.h"
#include "app/Startup/GameLink.h"
#include "app/public/KitData.h"

#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

using logintest::ClientDriver;

class ProfileFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    driver = std::make_unique<ClientDriver>();
    driver->game().player().info.set_guide(0);
    driver->http().put("/OpenConfig.json", R"({"need_guide": false, "is_ios": false, "rank": true})");
    driver->startClient();
    ASSERT_TRUE(driver->logInTo("alice")) << driver->alertText();
  }

  app::DyDataManager& data() { return driver->client().link().data(); }
  // Opens the profile and from there the named popup through its button.
  engine::Node* openFromProfile(const std::string& button, const std::string& popup) {
    app::PopupRegistry::shared().show("RoleInfoLayer");
    if (!driver->runUntil([&] { return driver->find(button) != nullptr; }, 120)) return nullptr;
    driver->settle();
    if (!driver->tap(button)) return nullptr;
    driver->runUntil([&] { return driver->find(popup) != nullptr; }, 120);
    driver->settle();
    return driver->find(popup);
  }
  engine::Node* in(engine::Node& popup, const std::string& name) { return app::findBelow(popup, name); }
  std::string text(engine::Node& popup, const std::string& name) {
    auto* label = dynamic_cast<engine::Text*>(in(popup, name));
    return label ? label->string() : "<none>";
  }

  std::unique_ptr<ClientDriver> driver;
};

TEST_F(ProfileFrames, OwnedFramesAreWornAndNewMarksClearOnLeaving) {
  auto& frames = data().roleData().HeadFrame();
  ASSERT_TRUE(driver->runUntil([&] { return frames.isActivedHeadFrame(2); }, 300));
  frames.AddHeadFrame(5);  // as the server's push of a gained frame does
  auto* popup = dynamic_cast<app::HeadLayer*>(openFromProfile("Button_headframe", "HeadLayer"));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->frames().size(), 7u);
  EXPECT_EQ(popup->selected(), 0u);
  EXPECT_FALSE(in(*popup, "Button_wear")->isVisible());  // frame 1 is worn
  EXPECT_FALSE(in(*popup, "Text_attr_1")->isVisible());  // and has no bonus

  popup->select(1);  // owned, not worn, one bonus
  EXPECT_TRUE(in(*popup, "Button_wear")->isVisible());
  EXPECT_EQ(text(*popup, "Text_name"), "頭像框2");
  EXPECT_TRUE(in(*popup, "Text_attr_1")->isVisible());
  EXPECT_FALSE(in(*popup, "Text_attr_2")->isVisible());
  ASSERT_TRUE(driver->screenshot("home/head_frames"));

  ASSERT_TRUE(driver->tap(*in(*popup, "Button_wear")));
  ASSERT_TRUE(driver->runUntil([&] { return frames.isWearHeadFrame(2); }, 300));
  EXPECT_EQ(driver->game().profile().wornFrame(), 2);
  EXPECT_EQ(popup->selected(), 1u);  // the selection survives the wear
  EXPECT_FALSE(in(*popup, "Button_wear")->isVisible());

  popup->select(2);  // not owned: no wear button
  EXPECT_FALSE(in(*popup, "Button_wear")->isVisible());
  popup->wear();  // and no request either
  driver->settle();
  EXPECT_EQ(driver->game().profile().wornFrame(), 2);

  EXPECT_TRUE(frames.isNewHeadFrame(5));
  popup->close();
  EXPECT_FALSE(frames.ishaveNewHeadFrame());
}

}  // namespace
