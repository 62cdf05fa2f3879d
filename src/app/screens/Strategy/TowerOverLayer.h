#pragma once

#include "app/screens/kit/UILayer.h"

#include <functional>

namespace app {

// The confirmation asked before the day's free box, which ends the climb.
class TowerOverLayer : public UILayer {
 public:
  explicit TowerOverLayer(std::function<void(bool)> callback);
};

}  // namespace app
