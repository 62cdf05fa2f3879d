// The trial tower's hooks in the strategy hub: its popup and its card's red point.
#include "app/records/Strategy/StrategyModes.h"
#include "app/records/Strategy/TrialTowerData.h"
#include "app/roads/BattleServices.h"
#include "app/screens/Strategy/StrategyTowerLayer.h"

#include "engine/scene/Node.h"

namespace app::strategy_modes {

void openTower(engine::Node& hub) {
  // One tower popup at a time: the hub reopens it on return from a battle.
  for (const auto& child : hub.children())
    if (dynamic_cast<TowerLayer*>(child.get()) != nullptr) return;
  hub.addChild(std::make_shared<TowerLayer>());
}

bool towerHasReward() {
  const TrialTowerData* trial = BattleServices::current().trialTower;
  return trial != nullptr && trial->checkRedPoint();
}

}  // namespace app::strategy_modes
