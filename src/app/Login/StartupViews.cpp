/*
 * Registers the launch, main, login and space scenes with the shared view registry, each under the
 * name of its class.
 */
#include "app/Login/StartupViews.h"

#include "app/Login/LaunchScene.h"
#include "app/Login/LoginScene.h"
#include "app/Login/MainScene.h"
#include "app/Login/SpaceScene.h"
#include "app/roads/ViewRegistry.h"

namespace app {

void registerStartupViews() {
  auto& views = ViewRegistry::shared();
  views.add<LaunchScene>("LaunchScene");
  views.add<MainScene>("MainScene");
  views.add<LoginScene>("LoginScene");
  views.add<SpaceScene>("SpaceScene");
}

}  // namespace app
