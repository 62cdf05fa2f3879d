/*
 * Adds RocketsScene to the shared view registry under its own name.
 */
#include "app/Rockets/RocketsViews.h"

#include "app/Rockets/RocketsScene.h"
#include "app/ViewRegistry.h"

namespace app {

void registerRocketsViews() { ViewRegistry::shared().add<RocketsScene>("RocketsScene"); }

}  // namespace app
