/*
 * Makes the elite stage scene available by name through the shared ViewRegistry.
 */
#include "app/screens/Elite/EliteViews.h"

#include "app/roads/ViewRegistry.h"
#include "app/screens/Elite/EliteTollgateScene.h"

namespace app {

void registerEliteViews() { ViewRegistry::shared().add<EliteTollgateScene>("EliteTollgateScene"); }

}  // namespace app
