/*
 * Fills the shared view registry with the screens of the start-up phase; run it before one of them
 * is looked up by its name.
 */
#include "app/screens/Login/StartupViews.h"

#include "app/roads/ViewRegistry.h"
#include "app/screens/Login/LaunchScene.h"
#include "app/screens/Login/LoginScene.h"
#include "app/screens/Login/MainScene.h"
#include "app/screens/Login/SpaceScene.h"

namespace app {

void registerStartupViews() {
  auto& views = ViewRegistry::shared();
  views.add<LaunchScene>("LaunchScene");
  views.add<MainScene>("MainScene");
  views.add<LoginScene>("LoginScene");
  views.add<SpaceScene>("SpaceScene");
}

}  // namespace app
