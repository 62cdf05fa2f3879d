/*
 * Registers the FightBackScene type with the shared view registry under the key "FightBackScene".
 */
#include "app/FightBack/FightBackViews.h"

#include "app/FightBack/FightBackScene.h"
#include "app/roads/ViewRegistry.h"

namespace app {

void registerFightBackViews() { ViewRegistry::shared().add<FightBackScene>("FightBackScene"); }

}  // namespace app
