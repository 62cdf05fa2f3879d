#include "app/screens/tower/TowerViews.h"

#include "app/records/Tollgate/TowerData.h"
#include "app/roads/BattleReturn.h"
#include "app/roads/Roads.h"
#include "app/roads/ViewRegistry.h"
#include "app/screens/tower/TowerChallengeScene.h"
#include "app/screens/tower/TowerMainScene.h"
#include "app/screens/tower/TowerUi.h"

namespace app {

void registerTowerViews() {
  auto& views = ViewRegistry::shared();
  views.add<TowerMainScene>("TowerMainScene");
  views.add<TowerChallengeScene>("TowerChallengeScene");
  // Where a tower battle leads: the chapter list once the run has ended, else the run.
  Roads::shared().add(std::string(battle_road::TowerChallengeOver), [](const std::any&) -> std::any {
    const TowerData* tower = TowerUi::current().tower;
    return tower != nullptr && tower->isChallengOver;
  });
}

}  // namespace app
