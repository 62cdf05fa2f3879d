/*
 * Registers the world boss scene by name in the shared view registry.
 */
#include "app/WorldBoss/WorldBossViews.h"

#include "app/roads/ViewRegistry.h"
#include "app/WorldBoss/WorldBossScene.h"

namespace app {

void registerWorldBossViews() { ViewRegistry::shared().add<WorldBossScene>("WorldBossScene"); }

}  // namespace app
