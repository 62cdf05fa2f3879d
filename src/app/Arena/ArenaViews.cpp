/*
 * Registers the arena scene in the shared view registry by name.
 */
#include "app/Arena/ArenaViews.h"

#include "app/Arena/ArenaScene.h"
#include "app/roads/ViewRegistry.h"

namespace app {

void registerArenaViews() { ViewRegistry::shared().add<ArenaScene>("ArenaScene"); }

}  // namespace app
