// What a road test's wait counts as a screen's own work still to run (tests/support/ScreenWork.h):
// each piece of work is set on a node of a layer of the running scene, alone, and the wait either
// names it (a timer by its node's path and when it is due, an action by its kind and node) or
// lets it be.
#include "support/ScreenWork.h"

#include "engine/action/Composites.h"
#include "engine/action/Tweens.h"

#include "EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using engine::Node;

class ScreenWork : public enginetest::EngineTest {
 protected:
  void TearDown() override {
    engine::scheduler().setTimeScale(1);
    EngineTest::TearDown();
  }
};

TEST_F(ScreenWork, TheWaitNamesTheWorkThatEndsWithinTheHorizonAndNothingElse) {
  constexpr float kHorizon = 1;
  const auto nothing = [](float) {};
  const auto slideIn = [] { return engine::MoveBy::create(0.2f, {40, 0}); };
  struct Case {
    const char* what;
    std::function<void(Node& panel, Node& outside)> work;
    std::string named;  // the start of what the wait says; empty when it lets the work be
  };
  const Case cases[] = {
      {"a one-shot timer a few frames off", [&](Node& panel, Node&) { panel.scheduleOnce(nothing, 0.05f); },
       "a timer of Scene/Layer/Panel due in 0.050 s"},
      {"a timer of three calls",
       [&](Node& panel, Node&) { panel.schedule(nothing, {.interval = 0.1f, .times = 3}); },
       "a timer of Scene/Layer/Panel due in 0.100 s"},
      {"an action repeated three times within the horizon",
       [&](Node& panel, Node&) { panel.runAction(engine::Repeat::create(engine::MoveBy::create(0.1f, {1, 0}), 3)); },
       "engine::Repeat on Scene/Layer/Panel"},
      {"a slide-in", [&](Node& panel, Node&) { panel.runAction(slideIn()); }, "engine::MoveBy on Scene/Layer/Panel"},
      {"a repeating timer", [&](Node& panel, Node&) { panel.schedule(nothing, {.interval = 0.1f}); }, ""},
      {"a looping action",
       [&](Node& panel, Node&) { panel.runAction(engine::RepeatForever::create(engine::MoveBy::create(0.1f, {1, 0}))); },
       ""},
      {"a wait past the horizon",
       [&](Node& panel, Node&) {
         panel.scheduleOnce(nothing, 2 * kHorizon);
         panel.runAction(engine::MoveBy::create(2 * kHorizon, {1, 0}));
         panel.runAction(engine::Repeat::create(engine::MoveBy::create(0.5f, {1, 0}), 3));
       },
       ""},
      {"a node outside the running scene",
       [&](Node&, Node& outside) {
         outside.scheduleOnce(nothing, 0.05f);
         outside.runAction(slideIn());
       },
       ""},
      {"a paused node",
       [&](Node& panel, Node&) {
         panel.scheduleOnce(nothing, 0.05f);
         panel.runAction(slideIn());
         panel.pause();
       },
       ""},
      {"scaled work while the time scale is 0",
       [&](Node& panel, Node&) {
         panel.scheduleOnce(nothing, 0.05f);
         panel.runAction(slideIn());
         engine::scheduler().setTimeScale(0);
       },
       ""},
      {"a node the filter skips",
       [&](Node& panel, Node&) {
         panel.setName("Toast");
         panel.scheduleOnce(nothing, 0.05f);
         panel.runAction(slideIn());
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    director().reset();
    scene = engine::Scene::create();
    scene->setName("Scene");
    director().runWithScene(scene);
    auto layer = Node::create();
    layer->setName("Layer");
    auto panel = Node::create();
    panel->setName("Panel");
    Node& shown = *panel;
    layer->addChild(std::move(panel));
    scene->addChild(std::move(layer));
    auto outside = Node::create();
    c.work(shown, *outside);

    screenwork::Filter filter;
    filter.horizon = kHorizon;
    filter.skippedNode = [](const Node& node) { return node.name() == "Toast"; };
    EXPECT_EQ(screenwork::stillToRun(filter), c.named) << c.what;
    engine::scheduler().setTimeScale(1);
  }
}

}  // namespace
