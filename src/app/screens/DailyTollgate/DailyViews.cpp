/*
 * Ties the daily stages' scene to its name, so it can be created without naming the class.
 */
#include "app/screens/DailyTollgate/DailyViews.h"

#include "app/roads/ViewRegistry.h"
#include "app/screens/DailyTollgate/DailyTollgateScene.h"

namespace app {

void registerDailyViews() { ViewRegistry::shared().add<DailyTollgateScene>("DailyTollgateScene"); }

}  // namespace app
