#include "app/Badge/BadgeViews.h"

#include "app/Badge/BadgeScene.h"
#include "app/ViewRegistry.h"

namespace app {

void registerBadgeViews() { ViewRegistry::shared().add<BadgeScene>("BadgeScene"); }

}  // namespace app
