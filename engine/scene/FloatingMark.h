#pragma once

#include "engine/scene/Node.h"

#include <any>

namespace engine {

// Kept in the user data of the root of a layer that leaves by itself after a time (a toast, a
// tip shown while a finger is held), so that whoever looks at a screen knows it by its mark
// whatever its name.
struct FloatingMark {};

inline void markFloating(Node& node) { node.userData() = FloatingMark{}; }

inline bool isFloating(const Node& node) { return std::any_cast<FloatingMark>(&node.userData()) != nullptr; }

}  // namespace engine
