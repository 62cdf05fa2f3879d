/*
 * Ties the scene's class to its name in the shared view registry.
 */
#include "app/screens/Badge/BadgeViews.h"

#include "app/roads/ViewRegistry.h"
#include "app/screens/Badge/BadgeScene.h"

namespace app {

void registerBadgeViews() { ViewRegistry::shared().add<BadgeScene>("BadgeScene"); }

}  // namespace app
