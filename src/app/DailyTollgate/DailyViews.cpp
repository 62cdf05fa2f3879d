/*
 * Registers the daily tollgate scene under the name that views are looked up by.
 */
#include "app/DailyTollgate/DailyViews.h"

#include "app/DailyTollgate/DailyTollgateScene.h"
#include "app/roads/ViewRegistry.h"

namespace app {

void registerDailyViews() { ViewRegistry::shared().add<DailyTollgateScene>("DailyTollgateScene"); }

}  // namespace app
