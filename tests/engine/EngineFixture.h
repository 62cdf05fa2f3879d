#pragma once

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace enginetest {

constexpr float kFrame = 1.f / 60.f;

// A fresh director with a running empty scene; everything is reset again afterwards.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    director().reset();
    scene = engine::Scene::create();
    director().runWithScene(scene);
  }
  void TearDown() override { director().reset(); }

  static engine::Director& director() { return engine::Director::instance(); }

  // Advances the given number of frames of 1/60 s.
  void frames(int count) {
    for (int i = 0; i < count; ++i) director().tick(kFrame);
  }

  engine::ScenePtr scene;
};

// Collects "name:event" lines from the nodes it is attached to.
struct EventLog {
  std::vector<std::string> lines;

  void attach(engine::Node& node, std::string name) {
    node.setNodeEventHandler([this, name](engine::NodeEvent e) { lines.push_back(name + ":" + label(e)); });
  }
  static const char* label(engine::NodeEvent e) {
    switch (e) {
      case engine::NodeEvent::Enter: return "enter";
      case engine::NodeEvent::EnterTransitionFinished: return "entered";
      case engine::NodeEvent::ExitTransitionStarted: return "leaving";
      case engine::NodeEvent::Exit: return "exit";
      case engine::NodeEvent::Cleanup: return "cleanup";
    }
    return "";
  }
  std::vector<std::string> take() { return std::exchange(lines, {}); }
};

}  // namespace enginetest
