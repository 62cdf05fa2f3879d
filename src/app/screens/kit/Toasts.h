#pragma once

#include "engine/scene/FloatingMark.h"
#include "engine/scene/Node.h"

#include <string_view>

namespace app {

// The names toasts carry on the scene (a result's text, a reward, a power gain, an attribute's
// change), as a picture names the layers it takes to show.
inline constexpr std::string_view kToastNames[] = {"MoveMessage", "RewardTip", "PowerTip", "AttrChangeTip"};

// A toast leaves by itself: the function that shows one marks its root floating, and a picture of
// a screen waits until every marked layer has gone, whatever its name.
inline bool isToast(const engine::Node& node) { return engine::isFloating(node); }

}  // namespace app
