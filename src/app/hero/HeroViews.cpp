/*
 * Adds HeroScene to the shared view registry under the name "HeroScene".
 */
#include "app/hero/HeroViews.h"

#include "app/roads/ViewRegistry.h"
#include "app/hero/HeroScene.h"

namespace app {

void registerHeroViews() { ViewRegistry::shared().add<HeroScene>("HeroScene"); }

}  // namespace app
