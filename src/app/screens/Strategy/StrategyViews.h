#pragma once

namespace app {

// Registers the strategy hub's scene by name ("StrategyScene"), which the battle screen enters
// after the hub's battles, and the attacker appearance popup ("AssaultApperLayer").
void registerStrategyViews();

}  // namespace app
