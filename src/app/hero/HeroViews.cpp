#include "app/hero/HeroViews.h"

#include "app/ViewRegistry.h"
#include "app/hero/HeroScene.h"

namespace app {

void registerHeroViews() { ViewRegistry::shared().add<HeroScene>("HeroScene"); }

}  // namespace app
