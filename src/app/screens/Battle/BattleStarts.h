#pragma once

#include "app/roads/BattleStarts.h"

namespace app {

// The battle starts of roads/BattleStarts.h as this feature makes them: they fill the battle
// record and enter the battle scene (after the versus clip where the road asks for it).
// registerBattleViews registers them.
BattleStartFunctions battleStarts();

}  // namespace app
