#pragma once

#include "engine/anim/ArmatureNode.h"

#include <functional>
#include <memory>

namespace app {

// Runs `then` once, when the armature's next movement ends (completes or loops). The function
// is taken out of the listener before it runs, so it may start another movement or set another
// listener without destroying what is running.
inline void onMovementEnd(engine::ArmatureNode& node, std::function<void()> then) {
  auto once = std::make_shared<std::function<void()>>(std::move(then));
  node.animation().setMovementListener([once](engine::MovementEventType, const std::string&) {
    std::function<void()> run = std::move(*once);
    *once = nullptr;
    if (run) run();
  });
}

}  // namespace app
