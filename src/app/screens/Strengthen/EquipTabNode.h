#pragma once

#include "engine/scene/Node.h"

namespace app {

// A tab of the equipment growth scene; the scene redraws it when the selected piece changes.
class EquipTabNode : public engine::Node {
 public:
  virtual void update() = 0;
};

}  // namespace app
