#pragma once

#include "engine/scene/Node.h"

#include <any>

namespace engine {

// Kept in the user data of a widget its screen holds off the screen until it slides in (a folded
// panel), so that a check of the screen passes it where a widget off the screen is a fault.
struct ParkedMark {};

// Marks `node` as parked off the screen, or takes the mark off as it slides back in; user data
// of another kind is left as it is.
inline void setParked(Node& node, bool parked) {
  if (parked) {
    if (!node.userData().has_value()) node.userData() = ParkedMark{};
  } else if (std::any_cast<ParkedMark>(&node.userData()) != nullptr) {
    node.userData().reset();
  }
}

}  // namespace engine
