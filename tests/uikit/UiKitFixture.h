#pragma once

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uikit {

// A running scene over the packaged layouts, driven with a fixed frame time.
class UiKitTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void seconds(float s);
  // A finger down and up on the middle of the node.
  static void tap(const engine::Node& node);
  // Cells open the item information popup, as the client connects them.
  static void connectItemInfo();

  engine::ScenePtr scene;
  std::vector<std::string> savedPaths;
};

}  // namespace uikit
