/*
 * Checks a group of tab boxes and the prompt that asks for a second press before leaving. Both run
 * in a real scene under the shared director, and time passes only when a test ticks frames. The
 * tab test plays the part of the touch code: it changes a box itself and then reports the event to
 * the group. The exit test counts callbacks and looks at the scene's children to see the prompt
 * come and go.
 */
#include "app/base/GlobalSchedulerHelper.h"
#include "app/screens/kit/QelCheckBoxGroup.h"
#include "app/screens/kit/QelExitTip.h"

#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "support/PackagedFolders.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class TabsTest : public ::testing::Test {
 protected:
  // The director and the search paths are shared by the whole process. The paths are saved before
  // they are replaced, so that TearDown can put them back for other tests.
  void SetUp() override {
    engine::Director::instance().reset();
    saved = engine::FileUtils::shared().searchPaths();
    engine::FileUtils::shared().setSearchPaths(testsupport::packagedResFolders());
    scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    for (int i = 0; i < 3; ++i) {
      boxes.push_back(engine::CheckBox::create());
      scene->addChild(boxes.back());
    }
  }
  void TearDown() override {
    engine::FileUtils::shared().setSearchPaths(saved);
    engine::Director::instance().reset();
  }
  // The pointers do not own the boxes; the fixture's list and the scene keep them alive while a
  // group uses them.
  std::vector<engine::CheckBox*> raw() {
    std::vector<engine::CheckBox*> r;
    for (auto& b : boxes) r.push_back(b.get());
    return r;
  }
  std::vector<bool> states() {
    std::vector<bool> s;
    for (auto& b : boxes) s.push_back(b->isSelected());
    return s;
  }
  void seconds(float s) {
    // Adding a half rounds to the nearest frame, so a product that lands just under a whole number
    // does not lose one.
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) engine::Director::instance().tick(1.f / 60);
  }

  std::vector<std::string> saved;
  engine::ScenePtr scene;
  std::vector<std::shared_ptr<engine::CheckBox>> boxes;
};

TEST_F(TabsTest, GroupSelectsOneTabAndIgnoresTheSelectedOne) {
  int sounds = 0;
  std::vector<int> calls;
  auto group = app::QelCheckBoxGroup::create(raw(), [&] { ++sounds; });
  group->addSubChangeCallback([&](int position) { calls.push_back(position); });
  // Positions count from 1. Creating the group selects the first tab without calling the change
  // callback.
  EXPECT_EQ(group->getCurrentIndex(), 1);
  EXPECT_EQ(states(), (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(calls.empty());

  boxes[0]->setSelected(false);  // what a touch on the selected box does before it reports
  group->onSubChanged(*boxes[0], engine::CheckBoxEvent::Unselected);
  // The group puts the selection back, as one tab must stay chosen, and treats it as no change: no
  // sound plays.
  EXPECT_TRUE(boxes[0]->isSelected());
  EXPECT_EQ(sounds, 0);

  boxes[2]->setSelected(true);
  group->onSubChanged(*boxes[2], engine::CheckBoxEvent::Selected);
  EXPECT_EQ(states(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(sounds, 1);
  EXPECT_EQ(calls, (std::vector<int>{3}));

  // Selecting from code reports position 2 as well. Position 5 does not exist among three boxes:
  // all are cleared, but the index stays 2 and no call is made.
  group->setSelect(2);
  EXPECT_EQ(states(), (std::vector<bool>{false, true, false}));
  group->setSelect(5);
  EXPECT_EQ(states(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(group->getCurrentIndex(), 2);
  EXPECT_EQ(calls, (std::vector<int>{3, 2}));
  // A group without boxes has index 0, which is no valid position.
  EXPECT_EQ(app::QelCheckBoxGroup::create({})->getCurrentIndex(), 0);
}

TEST_F(TabsTest, ExitNeedsASecondPressWithinThreeSeconds) {
  app::GlobalSchedulerHelper timers;
  int closes = 0, exits = 0;
  app::QelExitTip tip({[&] { ++closes; }, [&] { ++exits; }, [] { return std::string("press again"); }, &timers});
  tip.onExit();
  EXPECT_EQ(scene->children().size(), 4u);  // the prompt joined the scene
  // Four seconds outlast the three-second limit, so the first press is forgotten and the prompt
  // leaves the scene.
  seconds(4);
  EXPECT_FALSE(tip.isPending());
  EXPECT_EQ(scene->children().size(), 3u);
  tip.onExit();
  seconds(2);
  // Two seconds after a fresh first press is within the limit, so both callbacks run, once each.
  tip.onExit();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(exits, 1);
}

}  // namespace
