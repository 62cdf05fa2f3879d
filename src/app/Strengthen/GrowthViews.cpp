/*
 * Registers the strengthening scenes for pets, equipment, balls and BJ in the shared view
 * registry, each under its class name, which is the string a caller must use to enter it.
 */
#include "app/Strengthen/GrowthViews.h"

#include "app/Strengthen/StrengthenBJScene.h"
#include "app/Strengthen/StrengthenBallScene.h"
#include "app/Strengthen/StrengthenEquipScene.h"
#include "app/Strengthen/StrengthenPetScene.h"
#include "app/ViewRegistry.h"

namespace app {

void registerGrowthViews() {
  auto& views = ViewRegistry::shared();
  views.add<StrengthenPetScene>("StrengthenPetScene");
  views.add<StrengthenEquipScene>("StrengthenEquipScene");
  views.add<StrengthenBallScene>("StrengthenBallScene");
  views.add<StrengthenBJScene>("StrengthenBJScene");
}

}  // namespace app
