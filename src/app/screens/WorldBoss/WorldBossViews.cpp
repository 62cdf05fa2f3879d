/*
 * Makes the world boss scene available through the shared view registry under its name.
 */
#include "app/screens/WorldBoss/WorldBossViews.h"

#include "app/roads/ViewRegistry.h"
#include "app/screens/WorldBoss/WorldBossScene.h"

namespace app {

void registerWorldBossViews() { ViewRegistry::shared().add<WorldBossScene>("WorldBossScene"); }

}  // namespace app
