/*
 * Makes the arena scene known to the shared ViewRegistry under "ArenaScene".
 */
#include "app/screens/Arena/ArenaViews.h"

#include "app/roads/ViewRegistry.h"
#include "app/screens/Arena/ArenaScene.h"

namespace app {

void registerArenaViews() { ViewRegistry::shared().add<ArenaScene>("ArenaScene"); }

}  // namespace app
