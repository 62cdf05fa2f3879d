// Head frames and titles from the profile popup against the local server: owned, new and worn
// frames and wearing one; title lines, their expiry, wearing, upgrading and composing.
#include "login/ClientDriver.h"

#include "app/application/Startup/GameLink.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/hero/DyMaster.h"
#include "app/roads/PopupRegistry.h"
#include "app/screens/Role/HeadLayer.h"
#include "app/screens/Role/RoleHeadIconLayer.h"
#include "app/screens/Role/TitleLayer.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

#include <gtest/gtest.h>

namespace {

using logintest::ClientDriver;

class ProfileFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    driver = std::make_unique<ClientDriver>();
    driver->game().player().info.set_guide(0);
    driver->http().put("/OpenConfig.json", R"({"need_guide": false, "is_ios": false, "rank": true})");
  }
  void logIn() {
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
  ASSERT_NO_FATAL_FAILURE(logIn());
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

TEST_F(ProfileFrames, TitlesUpgradeWithMaterialsAndAHeldActivationItemWearsAnotherLine) {
  constexpr std::int64_t kMark = 6001;  // the titles' material, also the second line's activation item
  driver->game().goods().set(devserver::PlayerGoods::kItem, kMark, 5, [](std::uint32_t, const google::protobuf::Message*) {});
  ASSERT_NO_FATAL_FAILURE(logIn());
  auto& titles = data().roleData().titles();
  ASSERT_TRUE(driver->runUntil([&] { return titles.getTitleToGroup(1) && titles.getTitleToGroup(1)->isAct; }, 300));
  auto* popup = dynamic_cast<app::TitleLayer*>(openFromProfile("Button_title", "TitleLayer"));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->groups(), (std::vector<int>{1, 2, 3}));
  // The worn first line: both levels side by side with the gains, an hour and a half left.
  EXPECT_TRUE(in(*popup, "Node_pair")->isVisible());
  EXPECT_EQ(text(*popup, "Text_time"), "剩餘時間：1小時");
  EXPECT_TRUE(in(*popup, "Image_worn")->isVisible());
  EXPECT_FALSE(in(*popup, "Button_wear")->isVisible());
  EXPECT_EQ(text(*popup, "Text_gain_1"), "+150");
  EXPECT_TRUE(in(*popup, "Text_gain_2")->isVisible());
  EXPECT_FALSE(in(*popup, "Text_gain_3")->isVisible());
  EXPECT_TRUE(popup->materialsHeld());
  ASSERT_TRUE(driver->screenshot("home/titles"));

  ASSERT_TRUE(driver->tap(*in(*popup, "Button_action")));
  ASSERT_TRUE(driver->runUntil([&] { return titles.getTitleToGroup(1)->title_id == 2; }, 300));
  EXPECT_EQ(driver->game().profile().titles().at(1).title_id, 2);
  ASSERT_TRUE(driver->runUntil([&] { return data().bagData().itemNum(kMark, app::Define::Item_Type::ITEM) == 2; }, 300));
  EXPECT_EQ(text(*popup, "Text_title_name"), "老兵");
  EXPECT_EQ(text(*popup, "Text_row_name"), "新秀");  // the row keeps the name it opened with
  EXPECT_TRUE(in(*popup, "Node_single")->isVisible());
  EXPECT_EQ(text(*popup, "Text_desc"), app::kitText("Title", "titleReachedLevel"));
  EXPECT_FALSE(in(*popup, "Button_action")->isVisible());  // nothing left to upgrade with

  // The second line is not owned; its materials are short, its activation item is held.
  popup->select(1);
  EXPECT_FALSE(popup->materialsHeld());
  popup->tapAction();
  auto* toast = dynamic_cast<engine::Text*>(driver->find("Text_tip_N"));
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->string(), app::kitText("public", "material_short"));
  EXPECT_EQ(text(*popup, "Text_time"), "");
  ASSERT_TRUE(in(*popup, "Button_wear")->isVisible());
  ASSERT_TRUE(driver->tap(*in(*popup, "Button_wear")));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 120));
  EXPECT_NE(driver->alertText().find(app::kitText("Title", "wear1")), std::string::npos);
  ASSERT_TRUE(driver->answer("Button_YES"));
  ASSERT_TRUE(driver->runUntil([&] { return titles.getTitleToGroup(2)->is_equipped; }, 300));
  EXPECT_TRUE(titles.getTitleToGroup(2)->isAct);
  EXPECT_FALSE(titles.getTitleToGroup(1)->is_equipped);
  EXPECT_TRUE(driver->game().profile().titles().at(2).equipped);

  // The third line: neither composed nor upgraded here; its description instead.
  popup->select(2);
  EXPECT_FALSE(in(*popup, "Node_materials")->isVisible());
  EXPECT_EQ(text(*popup, "Text_desc"), "在聯賽中奪冠後獲得");
  EXPECT_FALSE(in(*popup, "Button_wear")->isVisible());
}

TEST_F(ProfileFrames, TheEarlierHeadChoiceOffersMastersThenPetsAndChangesTheIcon) {
  ASSERT_NO_FATAL_FAILURE(logIn());
  app::DyMaster masters;
  masters.addMasterProto({.master_id = 3});
  masters.addMasterProto({.master_id = 1});
  auto popup = app::RoleHeadIconLayer::show<app::RoleHeadIconLayer>(&data(), &masters);
  ASSERT_NE(popup, nullptr);
  driver->settle();
  const auto& icons = popup->icons();
  ASSERT_EQ(icons.size(), 2 + data().dyHero().heroes().size());
  EXPECT_EQ(icons[0], 1);  // st_master icons first, then the pets'
  EXPECT_EQ(icons[1], 3);

  // Without a choice the confirm only asks for one.
  popup->confirm();
  auto* toast = dynamic_cast<engine::Text*>(driver->find("Text_tip_N"));
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->string(), "請先選擇一個頭像");

  // A pet's head other than the one the login named.
  std::size_t pick = 2;
  while (pick < icons.size() && icons[pick] == data().roleData().player_info().icon_id) ++pick;
  ASSERT_LT(pick, icons.size());
  popup->select(pick);
  ASSERT_TRUE(driver->screenshot("home/head_icons"));
  const int chosen = icons[pick];
  ASSERT_NE(chosen, 0);
  ASSERT_NE(chosen, data().roleData().player_info().icon_id);
  ASSERT_TRUE(driver->tap(*in(*popup, "Button_confirm")));
  ASSERT_TRUE(driver->runUntil([&] { return data().roleData().player_info().icon_id == chosen; }, 300));
  EXPECT_EQ(driver->game().profile().headIcon(), chosen);
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 120));
  EXPECT_NE(driver->alertText().find("頭像更換成功"), std::string::npos) << driver->alertText();
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("RoleHeadIconLayer") == nullptr; }, 120));
}

TEST_F(ProfileFrames, TheGiftCodeAsksForACodeAndSendsNothing) {
  ASSERT_NO_FATAL_FAILURE(logIn());
  ASSERT_TRUE(app::PopupRegistry::shared().show("LiBaoLayer"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("LiBaoLayer") != nullptr; }, 120));
  driver->settle();
  ASSERT_TRUE(driver->screenshot("home/gift_code"));
  ASSERT_TRUE(driver->tap("Button_confirm"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 120));
  EXPECT_NE(driver->alertText().find("錯誤"), std::string::npos) << driver->alertText();
  EXPECT_NE(driver->alertText().find("請輸入兌換碼"), std::string::npos) << driver->alertText();
  ASSERT_TRUE(driver->answer("Button_OK"));
  driver->settle();
  dynamic_cast<engine::TextField*>(driver->find("TextField_code"))->setString("GIFT2026");
  ASSERT_TRUE(driver->tap("Button_confirm"));
  driver->settle();
  EXPECT_FALSE(driver->alertShown());  // a typed code is not redeemed: there is no such request
  ASSERT_TRUE(driver->tap("Button_close"));
  EXPECT_TRUE(driver->runUntil([&] { return driver->find("LiBaoLayer") == nullptr; }, 120));
}

TEST(HeadIconGrid, SixToARowFromTheTop) {
  // (cells, view height) -> first row's y and the scrolled height; cell 7 starts the second row.
  const struct {
    std::size_t count;
    float view, firstY, height;
  } cases[] = {{3, 300, 250, 300}, {18, 300, 250, 300}, {20, 300, 350, 400}};
  for (const auto& c : cases) {
    EXPECT_EQ(app::HeadIconGrid::place(1, c.count, c.view), (engine::Vec2{56, c.firstY})) << c.count;
    EXPECT_EQ(app::HeadIconGrid::place(6, c.count, c.view), (engine::Vec2{606, c.firstY})) << c.count;
    EXPECT_EQ(app::HeadIconGrid::place(7, c.count, c.view), (engine::Vec2{56, c.firstY - 100})) << c.count;
    EXPECT_EQ(app::HeadIconGrid::height(c.count, c.view), c.height) << c.count;
  }
}

TEST(TitleTimeLeft, OnlyTheLargestWholeUnit) {
  const struct {
    std::int64_t seconds;
    app::TitleTimeLeft shown;
  } cases[] = {{90 * 60, {1, "hours_X"}}, {25 * 3600, {1, "day_X"}}, {59, {59, "seconds_X"}}, {61, {1, "minutes_X"}},
               {86399, {23, "hours_X"}}};
  for (const auto& c : cases) EXPECT_EQ(app::titleTimeLeft(c.seconds), c.shown) << c.seconds;
}

}  // namespace
