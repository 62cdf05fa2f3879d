#include "app/screens/Arena/ArenaViews.h"

#include "app/screens/Arena/ArenaScene.h"
#include "app/roads/ViewRegistry.h"

namespace app {

void registerArenaViews() { ViewRegistry::shared().add<ArenaScene>("ArenaScene"); }

}  // namespace app
