// The maze's hook in the strategy hub: its selection popup.
#include "app/records/Strategy/StrategyModes.h"
#include "app/screens/Strategy/LabyrinthSelectLayer.h"

#include "engine/scene/Node.h"

namespace app::strategy_modes {

void openMaze(engine::Node& hub) {
  for (const auto& child : hub.children())
    if (dynamic_cast<LabyrinthSelectLayer*>(child.get()) != nullptr) return;
  hub.addChild(std::make_shared<LabyrinthSelectLayer>());
}

}  // namespace app::strategy_modes
