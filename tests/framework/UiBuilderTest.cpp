/*
 * Checks how layouts become node trees and how popups built on them behave while they open, close
 * or are cut off. Layouts come from a fixture folder through the shared builder, which returns a
 * map that finds nodes by name and type. The popup tests tick frames to run the effects and watch
 * three things together: the popup's place in the scene, a count of its registrations, and whether
 * input is enabled. The director, file paths, builder cache and touch lock are shared, so they are
 * reset around each test.
 */
#include "app/screens/kit/TouchLock.h"
#include "app/screens/kit/UILayer.h"
#include "app/screens/kit/UiBuilder.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/layout/TimelinePlayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

namespace {

class UiBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::instance().reset();
    // Drops any lock left by an earlier test, which would otherwise keep input off in this one.
    app::TouchLock::shared().AllenableTouch();
    auto& files = engine::FileUtils::shared();
    savedPaths = files.searchPaths();
    files.setSearchPaths({testsupport::sourceDir() + "/tests/framework/fixtures/"});
    // The cache is emptied after the paths change, so a layout loaded from other folders is not
    // reused for the same name.
    app::UiBuilder::shared().clearCache();
    scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
  }
  void TearDown() override {
    engine::FileUtils::shared().setSearchPaths(savedPaths);
    app::UiBuilder::shared().clearCache();
    engine::Director::instance().reset();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine::Director::instance().tick(1.f / 60);
  }

  std::vector<std::string> savedPaths;
  engine::ScenePtr scene;
};

TEST_F(UiBuilderTest, SceneLayoutIsSizedStyledAndCentred) {
  app::UiMap map = app::UiBuilder::shared().createSceneNode("test/Popup");
  const engine::Size visible = engine::Director::instance().visibleSize();
  EXPECT_EQ(map.root()->contentSize().width, visible.width);
  // Names decide the styling. Text_title gets the font, outline and spacing and moves down by 2,
  // while the _N ending on Text_count_N keeps its outline at 0 but not its font. A Label_ name
  // takes the outline alone.
  auto& title = map.at<engine::Text>("Text_title");
  EXPECT_EQ(title.fontName(), "SIMHEI.TTF");
  EXPECT_EQ(title.outlineWidth(), 1.f);
  EXPECT_EQ(title.letterSpacing(), -2.f);
  EXPECT_FLOAT_EQ(title.position().y, 118.f);  // the title font sits 2 lower
  auto& count = map.at<engine::Text>("Text_count_N");
  EXPECT_EQ(count.fontName(), "SIMHEI.TTF");  // keeps its style, still gets the font
  EXPECT_EQ(count.outlineWidth(), 0.f);
  auto& label = map.at<engine::Text>("Label_hint");  // a label: outlined, but font and place kept
  EXPECT_EQ(label.fontName(), "hkxzyW7.TTF");
  EXPECT_FLOAT_EQ(label.position().y, 40.f);
  EXPECT_EQ(label.outlineWidth(), 1.f);
  auto& center = map.at("Node_center");
  EXPECT_FLOAT_EQ(center.position().x, visible.width / 2);
}

TEST_F(UiBuilderTest, MissingNodesAndLayoutsGiveStandInsNotCrashes) {
  engine::setLogSink([](engine::LogLevel, std::string_view) {});
  app::UiMap map = app::UiBuilder::shared().createSceneNode("test/Popup");
  auto& ghost = map.at<engine::Button>("Button_missing");
  ghost.setVisible(false);
  EXPECT_EQ(&ghost, &map.at<engine::Button>("Button_missing"));
  auto& wrongKind = map.at<engine::Button>("Text_title");  // a text asked for as a button
  // The node exists but is a text, so a separate button comes back. It has no parent, which shows
  // it was never put into the layout.
  EXPECT_EQ(wrongKind.parent(), nullptr);
  app::UiMap none = app::UiBuilder::shared().createSceneNode("test/NoSuchLayout");
  // Even an unknown layout gives a map with a root, so callers can go on looking up and changing
  // nodes.
  ASSERT_NE(none.root(), nullptr);
  none.at<engine::Text>("Text_title").setString("x");
  engine::setLogSink({});
}

TEST_F(UiBuilderTest, CellRootBecomesAWidgetAndKeepsItsTimeline) {
  app::UiMap cell = app::UiBuilder::shared().createCellNode("test/Cell");
  ASSERT_NE(cell.animation(), nullptr);
  // The pointer cast gives null if the root is a plain node, so this proves its type.
  EXPECT_NE(dynamic_cast<engine::Widget*>(cell.root().get()), nullptr);
  EXPECT_EQ(cell.root()->position(), (engine::Vec2{0, 0}));
  auto& icon = cell.at("Image_icon");
  // The layout's children must hang under the new root, or they would not follow the cell when it
  // is added to the scene.
  EXPECT_EQ(icon.parent(), cell.root().get());
  scene->addChild(cell.root());
  ASSERT_TRUE(cell.animation()->play("shine", false));
  // Forty frames are two thirds of a second, enough for the timeline to end with the icon fully
  // opaque.
  frames(40);
  EXPECT_EQ(icon.opacity(), 255);
}

// A small popup that counts its registrations. The function given to whileShown adds one and
// returns the matching undo, which takes it away, so the count is 1 while shown and 0 after. The
// counter is held by pointer and must outlive the popup.
class SamplePopup : public app::UILayer {
 public:
  explicit SamplePopup(int* registrations) {
    buildLayout("test/Popup");
    whileShown([registrations] {
      ++*registrations;
      return [registrations] { --*registrations; };
    });
    openEffect();
  }
};

TEST_F(UiBuilderTest, PopupRegistersWhileShownAndClosesWithItsEffect) {
  int registrations = 0;
  auto popup = app::UILayer::show<SamplePopup>(&registrations);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(registrations, 1);
  EXPECT_EQ(popup->backgroundOpacity(), 178);
  // The opening effect holds input off from the start, before any frame has run.
  EXPECT_FALSE(engine::eventDispatcher().isEnabled());
  // Twenty frames are a third of a second, long enough for the effect to end and let go of input.
  frames(20);
  EXPECT_TRUE(engine::eventDispatcher().isEnabled());
  bool closed = false;
  popup->closeWithEffect([&] { closed = true; });
  frames(20);
  EXPECT_TRUE(closed);
  // The test still holds the popup, so it can see that closing took it out of its parent.
  EXPECT_EQ(popup->parent(), nullptr);
  EXPECT_EQ(registrations, 0);
  EXPECT_TRUE(engine::eventDispatcher().isEnabled());
}

TEST_F(UiBuilderTest, PopupRemovedDuringItsOpenEffectLeavesInputOn) {
  int registrations = 0;
  auto popup = app::UILayer::show<SamplePopup>(&registrations);
  // No frame has run yet, so the opening effect is still holding input. Closing and dropping the
  // test's reference must release that hold, as the effect will not reach its end.
  popup->close();
  popup.reset();
  frames(30);
  EXPECT_EQ(app::TouchLock::shared().count(), 0);
  EXPECT_TRUE(engine::eventDispatcher().isEnabled());
  EXPECT_EQ(registrations, 0);
}

}  // namespace
