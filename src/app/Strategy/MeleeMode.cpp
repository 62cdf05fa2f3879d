/*
 * Answers a request for the melee mode with the not-open notice.
 */
#include "app/Strategy/StrategyModes.h"

#include "app/Strategy/ModeNotBuilt.h"

namespace app::strategy_modes {

void openMelee(engine::Node&) { notBuilt(); }

}  // namespace app::strategy_modes
