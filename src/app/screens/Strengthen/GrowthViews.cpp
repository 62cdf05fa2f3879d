/*
 * Makes the growth scenes and the set bonus popup available by name; it has to run before anything
 * looks those names up in the registries.
 */
#include "app/screens/Strengthen/GrowthViews.h"

#include "app/roads/PopupRegistry.h"
#include "app/roads/ViewRegistry.h"
#include "app/screens/Strengthen/StrengthenBJScene.h"
#include "app/screens/Strengthen/StrengthenBallScene.h"
#include "app/screens/Strengthen/StrengthenEquipScene.h"
#include "app/screens/Strengthen/StrengthenMasterLayer.h"
#include "app/screens/Strengthen/StrengthenPetScene.h"

namespace app {

void registerGrowthViews() {
  auto& views = ViewRegistry::shared();
  views.add<StrengthenPetScene>("StrengthenPetScene");
  views.add<StrengthenEquipScene>("StrengthenEquipScene");
  views.add<StrengthenBallScene>("StrengthenBallScene");
  views.add<StrengthenBJScene>("StrengthenBJScene");
  // The set bonuses of the selected pet's pieces or treasures, by kind (Define::Master).
  PopupRegistry::shared().add("StrengthenMasterLayer", [](std::optional<int> kind) -> engine::NodePtr {
    // Tests whether a kind was passed, not its value, so kind 0 still opens the popup and only a
    // missing kind yields null.
    return kind ? std::make_shared<StrengthenMasterLayer>(*kind) : nullptr;
  });
}

}  // namespace app
