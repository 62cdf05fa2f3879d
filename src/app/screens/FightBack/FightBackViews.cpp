/*
 * Registers the counter-attack scene under the name "FightBackScene" for lookup by name.
 */
#include "app/screens/FightBack/FightBackViews.h"

#include "app/roads/ViewRegistry.h"
#include "app/screens/FightBack/FightBackScene.h"

namespace app {

void registerFightBackViews() { ViewRegistry::shared().add<FightBackScene>("FightBackScene"); }

}  // namespace app
