// The level-up tip of every level that starts a stretch of the soft tutorial, on the home screen
// of a player who holds every feature: the hand rests on the tip's go button as a player sees
// it, its tap enters the stretch's screen with the stretch's next step; where no stretch starts
// (the iOS builds), the same button opens the screen the level's row leads to.
#include "login/GameRoad.h"
#include "support/ScenePopup.h"

#include "app/application/Startup/GameLink.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/tipsLeveUpLayer.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct SoftLevel {
  int level;
  double step;       // the stretch the tip starts
  double next;       // the step its hand leads to
  const char* scene;  // where the hand leads
  const char* jumpScene;  // where the go button leads once no stretch starts
};

constexpr SoftLevel kSoftLevels[] = {
    {9, 142, 143, "TeamScene", "TeamScene"},
    {10, 144, 145, "HomeScene", "DailyTollgateScene"},
    {12, 166, 167, "HomeScene", "HomeScene"},
    {13, 169, 170, "HomeScene", "HomeScene"},
    {14, 173, 174, "OtherPKScene", "RobScene"},
    {15, 182, 183, "TeamScene", "TeamScene"},
    {20, 184, 185, "OtherPKScene", "OtherPKScene"},
    {22, 191, 192, "DailyTollgateScene", "DailyTollgateScene"},
    {24, 194, 195, "EliteTollgateScene", "EliteTollgateScene"},
    {31, 197, 198, "FightBackScene", "FightBackScene"},
    {32, 204, 0, "TeamScene", "TeamScene"},
    {33, 205, 206, "TeamScene", "TeamScene"},
};

constexpr int kEveryFeature = 40;

class SoftTutorialLevelsRoad : public logintest::GameRoad {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [](devserver::GameServer::Options& o) {
      o.player.info.set_level(kEveryFeature);
      o.player.info.set_guide(0);
    }}));
    driver->settle();
    savedIsIos = app::kitRoutes().isIos;
  }
  void TearDown() override {
    app::kitRoutes().isIos = savedIsIos;
    app::NewGuildeLayer::close();
  }

  app::DyDataManager& data() { return driver->client().link().data(); }
  double& guide() { return data().roleData().player_info().guide; }
  app::tipsLeveUpLayer* tip() { return popup<app::tipsLeveUpLayer>(); }

  template <class Popup>
  static Popup* popup() {
    return scenepopup::onScene<Popup>();
  }

  // On a home entered anew with no stretch running, the client at `level` as a level-up leaves
  // it (the home entered at level 9 starts a stretch of its own, and a stretch led into the home
  // goes on there).
  void homeAt(int level) {
    data().roleData().player_info().level = level;
    app::NewGuildeLayer::close();
    guide() = 0;
    const app::SceneView* before = driver->client().myApp().getCurrentView().get();
    driver->client().myApp().enterScene("HomeScene");
    ASSERT_TRUE(driver->runUntil([&] {
      return driver->client().myApp().getCurrentView().get() != before && driver->sceneName() == "HomeScene";
    }));
    driver->settle();
    app::NewGuildeLayer::close();
    guide() = 0;
  }

  std::function<bool()> savedIsIos;
};

TEST_F(SoftTutorialLevelsRoad, EachSoftLevelsHandRestsOnTheGoButtonAndLeadsIntoItsStretch) {
  for (const SoftLevel& c : kSoftLevels) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    ASSERT_NO_FATAL_FAILURE(homeAt(c.level));
    ASSERT_TRUE(app::tipsLeveUpLayer::show(c.level - 1, c.level));
    ASSERT_NE(tip(), nullptr);
    engine::Node* go = tip()->uimap().find("Button_go");
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->isVisible()) << "the level's row leads somewhere, so its go button shows";
    ASSERT_TRUE(driver->runUntil([&] { return guide() == c.step; }, 900)) << "the stretch starts once the tip is over; the step is " << guide();
    ASSERT_TRUE(driver->followTutorialHandTo(go)) << "the hand on the go button";
    // The home's stretches enter the home again: its scene is built anew.
    ASSERT_TRUE(driver->runUntil([&] { return guide() == c.next && tip() == nullptr && driver->sceneName() == c.scene; }, 3000))
        << "at " << driver->sceneName() << ", step " << guide();
  }
}

TEST_F(SoftTutorialLevelsRoad, WhereNoStretchStartsTheGoButtonOpensTheLevelsScreen) {
  app::kitRoutes().isIos = [] { return true; };
  for (const SoftLevel& c : kSoftLevels) {
    if (std::string(c.jumpScene) == "HomeScene") continue;  // it would open the screen it stands on
    SCOPED_TRACE("level " + std::to_string(c.level));
    ASSERT_NO_FATAL_FAILURE(homeAt(c.level));
    ASSERT_TRUE(app::tipsLeveUpLayer::show(c.level - 1, c.level));
    ASSERT_NE(tip(), nullptr);
    ASSERT_TRUE(driver->runUntil([&] { return tip()->isOver(); }, 900));
    EXPECT_EQ(guide(), 0) << "no stretch in an iOS build";
    engine::Node* go = tip()->uimap().find("Button_go");
    ASSERT_TRUE(go != nullptr && go->isVisible());
    ASSERT_TRUE(driver->tap(*go));
    ASSERT_TRUE(at(c.jumpScene)) << "at " << driver->sceneName();
  }
}

}  // namespace
