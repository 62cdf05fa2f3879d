#pragma once

#include "engine/scene/Node.h"

#include <functional>

namespace app {

// Pop-in of a window: from scale 0 to 1 in 0.3 s with back-out easing, input locked meanwhile.
void windowShowEff(engine::Node& effNode);

// Pop-out: to scale 0 in 0.3 s with back-in easing, input locked meanwhile; then `removeNode`
// leaves its parent (when given) and `onComplete` runs (when given). If the node goes away
// before the effect ends, the lock is lowered all the same.
void windowEffCloseToRemove(engine::Node& effNode, engine::NodePtr removeNode = nullptr,
                            std::function<void()> onComplete = {});

}  // namespace app
