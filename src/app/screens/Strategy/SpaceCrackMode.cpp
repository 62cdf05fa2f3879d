// The space crack's hook in the strategy hub: its popup, once the ladder is stored.
#include "app/records/Strategy/StrategyModes.h"
#include "app/screens/Strategy/SpaceCrackLayer.h"

#include "engine/scene/Node.h"

#include <vector>

namespace app::strategy_modes {

void openSpaceCrack(engine::Node& hub) {
  // A refill while the screen is open (back from a battle, the hub asks again) redraws it anew.
  std::vector<std::shared_ptr<engine::Node>> open;
  for (const auto& child : hub.children())
    if (dynamic_cast<SpaceCrackLayer*>(child.get()) != nullptr) open.push_back(child);
  for (const auto& screen : open) screen->removeFromParent();
  hub.addChild(std::make_shared<SpaceCrackLayer>());
}

}  // namespace app::strategy_modes
