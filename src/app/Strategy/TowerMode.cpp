/*
 * Opening the tower only calls notBuilt, and its reward check always answers false.
 */
#include "app/Strategy/StrategyModes.h"

#include "app/Strategy/ModeNotBuilt.h"

namespace app::strategy_modes {

void openTower(engine::Node&) { notBuilt(); }
bool towerHasReward() { return false; }

}  // namespace app::strategy_modes
