/*
 * Answers a request for the assault mode with the not-open notice.
 */
#include "app/Strategy/StrategyModes.h"

#include "app/Strategy/ModeNotBuilt.h"

namespace app::strategy_modes {

void openAssault(engine::Node&) { notBuilt(); }

}  // namespace app::strategy_modes
