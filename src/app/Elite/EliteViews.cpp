/*
 * Registers the EliteTollgateScene type with the shared view registry under "EliteTollgateScene".
 */
#include "app/Elite/EliteViews.h"

#include "app/Elite/EliteTollgateScene.h"
#include "app/roads/ViewRegistry.h"

namespace app {

void registerEliteViews() { ViewRegistry::shared().add<EliteTollgateScene>("EliteTollgateScene"); }

}  // namespace app
