#include "app/screens/FightBack/FightBackViews.h"

#include "app/screens/FightBack/FightBackScene.h"
#include "app/roads/ViewRegistry.h"

namespace app {

void registerFightBackViews() { ViewRegistry::shared().add<FightBackScene>("FightBackScene"); }

}  // namespace app
