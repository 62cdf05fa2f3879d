#pragma once

#include "engine/scene/Node.h"

namespace app {

// A tab of the ball and treasure growth scenes: the scene redraws it when the subject changes.
class GrowthTabNode : public engine::Node {
 public:
  virtual void update() = 0;
};

}  // namespace app
