// Every navigation id with a menu entry, opened from the home screen against the local server,
// does what its entry says: enters its screen, adds its popup, asks the server or opens its shop
// tab; a feature above the player's level shows the open-level toast instead, and a target not
// built yet leaves the player at home.
#include "login/ClientDriver.h"

#include "app/application/Startup/GameLink.h"
#include "app/records/Activity/ActivityData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyStore.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/MyApp.h"
#include "app/roads/PopupRegistry.h"
#include "app/roads/ViewRegistry.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/TouchLock.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using logintest::ClientDriver;
using Kind = app::NavTarget::Kind;

class NavigationRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    logintest::ServerSetup setup;
    setup.adjust = [this](devserver::GameServer::Options& o) {
      o.heard = [this](std::uint32_t cmd) { heard.push_back(cmd); };
    };
    driver = std::make_unique<ClientDriver>(setup);
    driver->game().player().info.set_guide(0);
    driver->http().put("/OpenConfig.json", R"({"need_guide": false, "is_ios": false, "rank": true})");
    driver->startClient();
    ASSERT_TRUE(driver->logInTo("alice")) << driver->alertText();
  }

  // A new home screen each time, so that no popup of the id before stays.
  void backHome() {
    driver->client().myApp().enterScene("HomeScene");
    ASSERT_TRUE(driver->runUntil([&] { return driver->sceneName() == "HomeScene"; }, 300)) << driver->sceneName();
    int frames = 2;
    driver->runUntil([&] { return --frames < 0; });
  }
  std::size_t sceneChildren() const { return engine::Director::instance().runningScene()->children().size(); }
  app::DyDataManager& data() { return driver->client().link().data(); }

  std::unique_ptr<ClientDriver> driver;
  std::vector<std::uint32_t> heard;
};

TEST_F(NavigationRoad, EveryMenuIdDoesWhatItsEntrySays) {
  // Open daily and deluxe activities, as the server's activity list announces them: the
  // activity ids ask for their data.
  for (auto [id, kind] : {std::pair{1, 22}, std::pair{2, 12}}) {
    auto info = std::make_shared<app::ActivityInfo>(id, kind, 0, 0);
    info->mergeDescription({{"header", {{"activeID", id}, {"activeType", kind}}}});
    driver->client().link().activity().AddOpenActivityInfo(info);
  }
  int tried = 0;
  for (int id = 1; id <= 1000; ++id) {
    const app::NavRow* row = app::navRow(id);
    if (!row || row->open.kind == Kind::None) continue;
    ++tried;
    ASSERT_NO_FATAL_FAILURE(backHome());
    heard.clear();
    const std::size_t before = sceneChildren();
    const bool open = data().roleData().getOpenLvAndIsOpen(id).open;
    app::FastGoHelper::shared().OpenScene(id);
    const app::NavTarget& target = row->open;
    const std::string name(target.name);
    if (!open) {
      EXPECT_EQ(driver->sceneName(), "HomeScene") << id;
      EXPECT_NE(driver->find("Text_tip_N"), nullptr) << id << ": the open-level toast";
      continue;
    }
    switch (target.kind) {
      case Kind::Scene:
        if (app::ViewRegistry::shared().has(name)) {
          EXPECT_TRUE(driver->runUntil([&] { return driver->sceneName() == name; }, 300)) << id << " " << name;
        } else {
          EXPECT_EQ(driver->sceneName(), "HomeScene") << id << ": " << name << " is not built yet";
        }
        break;
      case Kind::Popup:
        if (app::PopupRegistry::shared().has(name)) {
          EXPECT_GT(sceneChildren(), before) << id << " " << name;
        } else {
          EXPECT_EQ(sceneChildren(), before) << id << ": " << name << " is not built yet";
        }
        break;
      case Kind::Request:
        EXPECT_TRUE(driver->runUntil([&] { return !heard.empty(); }, 120)) << id << ": a request reaches the server";
        break;
      case Kind::Shop:
        EXPECT_EQ(data().dyStore().shop_group_id, target.arg) << id;
        if (app::ViewRegistry::shared().has("ShopScene")) {
          EXPECT_TRUE(driver->runUntil([&] { return driver->sceneName() == "ShopScene"; }, 300)) << id;
        }
        break;
      case Kind::None:
        break;
    }
  }
  EXPECT_GT(tried, 50);
}

// The home screen's buttons, tapped as a player taps them: each leads where the feature list of
// the home screen says, written out here by hand (a scene entered, a popup on screen, or a
// request on its way for the windows that open on their answer). A feature whose screen is not
// built yet must at least keep the player at home.
TEST_F(NavigationRoad, EveryHomeButtonLeadsToItsFeature) {
  data().roleData().player_info().level = 80;  // every feature open
  // A daily activity with its gold hand, as the server's activity list announces it.
  for (auto [id, kind] : {std::pair{1, 22}}) {
    auto info = std::make_shared<app::ActivityInfo>(id, kind, 0, 0);
    info->mergeDescription({{"header", {{"activeID", id}, {"activeType", kind}}}});
    driver->client().link().activity().AddOpenActivityInfo(info);
  }
  struct Case {
    const char* button;
    const char* scene;  // the scene entered, or
    const char* popup;  // the named popup shown, or
    bool request;       // a request sent whose answer opens the window
  } cases[] = {
      {"Button_fuben", "TollgateScene", nullptr, false},
      {"Button_maoxian", "OtherPKScene", nullptr, false},
      {"Button_huizhang", "BadgeScene", nullptr, false},
      {"Button_shangcheng", "ShopScene", nullptr, false},
      {"Button_beibao", "BagScene", nullptr, false},
      {"Button_zhenxing", "TeamScene", nullptr, false},
      {"Button_yingling", "BagPetScene", nullptr, false},
      {"Buttonbaoju", "BagBaoJuScene", nullptr, false},
      {"Button_equip", "BagEquipScene", nullptr, false},
      {"Button_fenjieqi1", "DecompositionScene", nullptr, false},
      {"Button_niudan", "TwistedEggScene", nullptr, false},
      {"Button_rank", "RankingListScene", nullptr, false},
      {"Button_juexing", "AwakenChestScene", nullptr, false},
      {"Button_strong", nullptr, "StrongLayer", false},
      {"Button_103", nullptr, "ChatLayerEx", false},
      {"Button_message", nullptr, "MailLayer", false},
      {"Button_renwu", nullptr, "TaskListLayer", false},
      {"Button_tujian", nullptr, "handbookLayerNew", false},
      {"Button_tuijian", nullptr, "handbookLayer", false},
      {"Button_set", nullptr, "SystemSettingLayer", false},
      {"Button_friend", nullptr, "FriendLayer", true},
      {"Button_lianmeng", nullptr, nullptr, true},
      {"Button_dianjin", nullptr, nullptr, true},
      {"Button_huodong_day", nullptr, nullptr, true},
  };
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(backHome());
    // As a player waits for the home screen to take touches again.
    ASSERT_TRUE(driver->runUntil([] { return app::TouchLock::shared().count() == 0; }, 300)) << c.button << ": touches stay locked";
    heard.clear();
    engine::Node* button = driver->find(c.button);
    if (button == nullptr && driver->tap("CheckBox_button_under")) {  // the folded bottom menu, opened
      driver->settle();
      button = driver->find(c.button);
    }
    ASSERT_NE(button, nullptr) << c.button << " is on the home screen";
    ASSERT_TRUE(driver->tap(*button)) << c.button;
    if (c.request) { EXPECT_TRUE(driver->runUntil([&] { return !heard.empty(); }, 120)) << c.button << ": a request reaches the server"; }
    if (c.scene) {
      if (app::ViewRegistry::shared().has(c.scene)) {
        EXPECT_TRUE(driver->runUntil([&] { return driver->sceneName() == c.scene; }, 300))
            << c.button << " -> " << c.scene << ", at " << driver->sceneName() << ", tutorial step "
            << data().roleData().player_info().guide << " " << driver->alertText();
      } else {
        EXPECT_EQ(driver->sceneName(), "HomeScene") << c.button << ": " << c.scene << " is not built yet";
      }
    }
    if (c.popup) {
      EXPECT_TRUE(driver->runUntil([&] { return driver->find(c.popup) != nullptr; }, 300)) << c.button << " -> " << c.popup;
    }
    driver->settle();  // the screen's entry has finished, as before a player's next tap
  }
}

}  // namespace
