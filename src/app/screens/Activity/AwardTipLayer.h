#pragma once

#include "app/screens/kit/UILayer.h"

#include <cstdint>
#include <functional>

namespace app {

// The details of one reward (name in its quality colour, description, owned count) with a single
// button: with an action the button reads the sign-in text and runs the action before closing;
// without one it only confirms. A tap anywhere else but the icon closes it without acting. The
// item type is a table's item-type index (1 item ... 8 equipment material). No open or close
// animation: the sign-in page opens it on every tap of a day.
class AwardTipLayer : public UILayer {
 public:
  AwardTipLayer(std::int64_t itemId, int itemTypeIndex, std::int64_t amount, std::function<void()> action = {});
  void confirm();

 private:
  std::function<void()> action_;
};

}  // namespace app
