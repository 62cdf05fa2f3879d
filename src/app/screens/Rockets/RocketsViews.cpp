/*
 * Ties the name "RocketsScene" to its class, so ViewRegistry can supply the scene.
 */
#include "app/screens/Rockets/RocketsViews.h"

#include "app/roads/ViewRegistry.h"
#include "app/screens/Rockets/RocketsScene.h"

namespace app {

void registerRocketsViews() { ViewRegistry::shared().add<RocketsScene>("RocketsScene"); }

}  // namespace app
