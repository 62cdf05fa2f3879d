// The remains' hook in the strategy hub: its map, once the sites are stored.
#include "app/records/Strategy/StrategyModes.h"
#include "app/screens/Strategy/RemainsLayer.h"

#include "engine/scene/Node.h"

namespace app::strategy_modes {

void openRemains(engine::Node& hub) {
  // One map: another `SExploreData` while it is open refreshes it.
  for (const auto& child : hub.children())
    if (auto* open = dynamic_cast<RemainsLayer*>(child.get())) {
      open->updateRemainsLayer();
      return;
    }
  hub.addChild(std::make_shared<RemainsLayer>());
}

}  // namespace app::strategy_modes
