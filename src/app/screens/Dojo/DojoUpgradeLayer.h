#pragma once

#include "app/screens/kit/UILayer.h"

#include "engine/base/Color.h"

#include <functional>

namespace app {

// What raising a practice slot's level brings and costs (layout "DojoUIall/DojoUIView_upgrade"):
// the current and the next level in their colours with their exp per hour, and the price. The
// level-up button answers true, the close button false; either way the popup then closes.
class DojoUpgradeLayer : public UILayer {
 public:
  DojoUpgradeLayer(int level, int price, std::function<void(bool)> callback);
  static engine::Color3B levelColour(int level);

 private:
  void answer(bool yes);
  std::function<void(bool)> callback_;
};

}  // namespace app
