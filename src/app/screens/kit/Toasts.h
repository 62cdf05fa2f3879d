#pragma once

#include "engine/scene/Node.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace app {

// The names toasts carry on the scene (a result's text, a reward, a power gain, an attribute's
// change). They leave by themselves: a picture of a screen waits until they have gone.
inline constexpr std::string_view kToastNames[] = {"MoveMessage", "RewardTip", "PowerTip", "AttrChangeTip"};

inline bool isToast(const engine::Node& node) {
  return std::find(std::begin(kToastNames), std::end(kToastNames), node.name()) != std::end(kToastNames);
}

}  // namespace app
