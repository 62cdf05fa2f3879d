#include "app/screens/Rockets/RocketsViews.h"

#include "app/screens/Rockets/RocketsScene.h"
#include "app/roads/ViewRegistry.h"

namespace app {

void registerRocketsViews() { ViewRegistry::shared().add<RocketsScene>("RocketsScene"); }

}  // namespace app
