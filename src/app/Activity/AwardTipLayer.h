#pragma once

#include "app/UILayer.h"

#include <cstdint>
#include <functional>

namespace app {

// The details of one reward with a single button: with an action the button reads the sign-in
// text and runs the action before closing; without one it only confirms. A tap outside the
// window closes it without acting.
class AwardTipLayer : public UILayer {
 public:
  AwardTipLayer(std::int64_t itemId, int rewardType, std::int64_t amount, std::function<void()> action = {});
  void confirm();

 private:
  std::function<void()> action_;
};

}  // namespace app
