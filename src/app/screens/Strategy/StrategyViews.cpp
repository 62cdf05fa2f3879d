#include "app/screens/Strategy/StrategyViews.h"

#include "app/roads/PopupRegistry.h"
#include "app/roads/ViewRegistry.h"
#include "app/screens/Strategy/AssaultApperLayer.h"
#include "app/screens/Strategy/StrategyScene.h"

namespace app {

void registerStrategyViews() {
  ViewRegistry::shared().add<StrategyScene>("StrategyScene");
  // The campaign map's attacker check announces a new attacker over the running scene.
  PopupRegistry::shared().add("AssaultApperLayer", [](std::optional<int>) -> engine::NodePtr { return std::make_shared<AssaultApperLayer>(); });
}

}  // namespace app
