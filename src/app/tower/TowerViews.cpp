/*
 * Registers the two tower scenes in the shared view registry, each under its own class name.
 */
#include "app/tower/TowerViews.h"

#include "app/ViewRegistry.h"
#include "app/tower/TowerChallengeScene.h"
#include "app/tower/TowerMainScene.h"

namespace app {

void registerTowerViews() {
  auto& views = ViewRegistry::shared();
  views.add<TowerMainScene>("TowerMainScene");
  views.add<TowerChallengeScene>("TowerChallengeScene");
}

}  // namespace app
