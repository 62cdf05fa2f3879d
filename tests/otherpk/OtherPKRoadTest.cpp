// The play hub in the running client against the local server: entered from the home screen,
// its tiles open or grey by the player's level, the red dots drawn from the server's red
// points and the day's records, a closed tile's toast, a mode entered and left back to the hub
// with the strip where it was, and the tutorial's pointer on the tower tile.
#include "login/GameRoad.h"

#include "app/application/Startup/GameLink.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/base/QelInit.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/screens/OtherPK/OtherPKScene.h"
#include "app/screens/kit/NewGuildeLayer.h"

#include "engine/director/Director.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include "packages/proto/GameCmd.h"

namespace {

using app::OtherPKScene;

class OtherPKRoad : public logintest::GameRoad {
 protected:
  void logInAt(int level) {
    ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [level](devserver::GameServer::Options& o) { o.player.info.set_level(level); }}));
  }
  OtherPKScene* hub() { return dynamic_cast<OtherPKScene*>(driver->client().myApp().getCurrentView().get()); }
  engine::Node& tile(std::size_t i) { return hub()->uimap().at(std::string(OtherPKScene::tiles()[i].node)); }
  bool shown(std::string_view name) {
    engine::Node* node = hub()->uimap().find(std::string(name));
    return node != nullptr && node->isVisible();
  }
  app::DyTollgate& records() { return driver->client().link().stage().tollgate; }
  engine::ScrollView& strip() { return hub()->uimap().at<engine::ScrollView>("ScrollView_play"); }
};

TEST_F(OtherPKRoad, TilesOpenByLevelEnterTheirModesAndTheStripIsKept) {
  ASSERT_NO_FATAL_FAILURE(logInAt(22));
  ASSERT_TRUE(driver->tap("Button_maoxian")) << "the home screen's adventure button";
  ASSERT_TRUE(at("OtherPKScene"));
  ASSERT_TRUE(driver->runUntil([&] { return hub()->dataReady(); }, 120));
  EXPECT_GE(sent(game_cmd::CHaveRedPoint), 1);

  // Open levels: daily 10, arena 18, elite 14, robbing 10, counter-attack 22, raiders 32, tower 28.
  const bool open[] = {true, true, true, true, true, false, false};
  for (std::size_t i = 0; i < OtherPKScene::tiles().size(); ++i) {
    const auto& t = OtherPKScene::tiles()[i];
    EXPECT_EQ(hub()->isOpen(i), open[i]) << t.node;
    EXPECT_EQ(shown(t.lockedText), !open[i]) << t.node;
    EXPECT_EQ(tile(i).color().r, open[i] ? 255 : 77) << t.node << " is grey only while closed";
    // What a closed tile carries goes grey with it, but the text saying why it is closed is
    // drawn in its own colour so that it can be read over the grey.
    const std::string suffix = std::string(t.node).substr(std::string(t.node).find('_') + 1);
    EXPECT_EQ(hub()->uimap().at("Text_name_" + suffix).displayedColor().r, open[i] ? 255 : 77) << t.node;
    EXPECT_EQ(hub()->uimap().at(std::string(t.lockedText)).displayedColor().r, 255) << t.node;
  }
  // Elite fights are left today (VIP allowance, none fought): the elite tile's dot is up; a push
  // of red points draws the dots again with the records of that moment.
  EXPECT_TRUE(shown("Image_hongdian_maoxian_5"));
  records().elite_tollgate_times = 99;
  app::global::QelEventCenter().DispichEvent(app::QelEvent::RedDot);
  EXPECT_FALSE(shown("Image_hongdian_maoxian_5"));
  records().elite_tollgate_times = 0;
  app::global::QelEventCenter().DispichEvent(app::QelEvent::RedDot);
  // The top bar slides in as the scene opens; how far it has come by now depends on how many
  // frames the waits above took, so a second of frames lets it arrive before the picture.
  int frames = 60;
  driver->runUntil([&] { return --frames < 0; });
  driver->screenshot("otherpk/hub");

  // Scrolled so that the raiders' tile and the elite tile are both on screen.
  strip().setInnerContainerPosition({-400, strip().innerContainerPosition().y});
  driver->screenshot("otherpk/hub-closed-tiles");
  ASSERT_TRUE(driver->tap(tile(5)));
  EXPECT_EQ(driver->sceneName(), "OtherPKScene") << "the raiders are closed below level 32";
  auto* toast = dynamic_cast<engine::Text*>(driver->find("Text_tip_N"));
  ASSERT_TRUE(toast);
  EXPECT_EQ(toast->string(), "32級開啟");

  ASSERT_TRUE(driver->tap(tile(2)));
  ASSERT_TRUE(at("EliteTollgateScene"));
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_back")) << "the elite screen's back leads to the hub";
  ASSERT_TRUE(at("OtherPKScene"));
  EXPECT_FLOAT_EQ(strip().innerContainerPosition().x, -400) << "the strip is where it was left";
}

TEST_F(OtherPKRoad, TheTutorialPointsAtTheTowerTileAndEntersTheTowerAtOnce) {
  // Logged in at step 185 the player would be taken to the hub at once (its row's screen): the
  // step is set on the home screen instead, as the level-up popup's go button leaves it.
  ASSERT_NO_FATAL_FAILURE(logInAt(22));
  driver->client().link().data().roleData().player_info().guide = 185;
  driver->client().link().data().roleData().state().scrollMX = -300;
  ASSERT_NO_FATAL_FAILURE(enter("OtherPKScene"));
  // The remembered -300 is dropped while the tutorial runs, and the strip is moved from its start
  // just far enough that the tower tile, past the screen's right edge there, stands on screen
  // whole where a player can tap it.
  const float moved = strip().innerContainerPosition().x;
  EXPECT_LT(moved, 0) << "the tower tile lies past the right edge with the strip at its start";
  EXPECT_NE(moved, -300) << "the remembered offset is not used while the tutorial runs";
  ASSERT_TRUE(driver->runUntil([] { return app::NewGuildeLayer::current() != nullptr; }, 120));
  engine::Node& tower = tile(6);
  const engine::Rect box = tower.boundingBox();
  const float towerRight = tower.parent()->convertToWorldSpace({box.maxX(), box.minY()}).x;
  EXPECT_NEAR(towerRight, strip().convertToWorldSpace({strip().contentSize().width, 0}).x, 0.5f)
      << "the tile's right edge at the strip's right edge: moved no further than it must";
  const engine::Vec2 centre = tower.parent()->convertToWorldSpace(tower.position());
  auto& events = engine::Director::instance().events();
  events.dispatchTouch(engine::TouchPhase::Began, 0, centre);
  events.dispatchTouch(engine::TouchPhase::Ended, 0, centre);
  EXPECT_EQ(driver->client().link().data().roleData().player_info().guide, 186);
  EXPECT_TRUE(at("TowerMainScene", 300)) << "no open-level test for the pointer's touch";
}

}  // namespace
