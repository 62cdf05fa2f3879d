/*
 * Registers the badge scene in the shared view registry by name.
 */
#include "app/Badge/BadgeViews.h"

#include "app/Badge/BadgeScene.h"
#include "app/roads/ViewRegistry.h"

namespace app {

void registerBadgeViews() { ViewRegistry::shared().add<BadgeScene>("BadgeScene"); }

}  // namespace app
