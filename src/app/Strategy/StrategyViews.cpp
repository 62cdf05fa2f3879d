/*
 * Binds StrategyScene to its name in the shared view registry.
 */
#include "app/Strategy/StrategyViews.h"

#include "app/Strategy/StrategyScene.h"
#include "app/ViewRegistry.h"

namespace app {

void registerStrategyViews() { ViewRegistry::shared().add<StrategyScene>("StrategyScene"); }

}  // namespace app
