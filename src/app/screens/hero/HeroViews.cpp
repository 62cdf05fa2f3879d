/*
 * Binds the name "HeroScene" to its class in the shared view registry.
 */
#include "app/screens/hero/HeroViews.h"

#include "app/roads/ViewRegistry.h"
#include "app/screens/hero/HeroScene.h"

namespace app {

void registerHeroViews() { ViewRegistry::shared().add<HeroScene>("HeroScene"); }

}  // namespace app
