#pragma once

namespace app {

// Registers the strategy hub's scene by name ("StrategyScene"), which the battle screen enters
// after the hub's battles.
void registerStrategyViews();

}  // namespace app
