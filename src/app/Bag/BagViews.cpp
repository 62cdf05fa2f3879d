/*
 * Registers the bag screens in the shared view registry, each under its class name as a string, so
 * renaming a class does not change its key.
 */
#include "app/Bag/BagViews.h"

#include "app/Bag/BagBaoJuScene.h"
#include "app/Bag/BagEquipScene.h"
#include "app/Bag/BagPetScene.h"
#include "app/Bag/BagScene.h"
#include "app/Bag/DecompositionScene.h"
#include "app/ViewRegistry.h"

namespace app {

void registerBagViews() {
  auto& views = ViewRegistry::shared();
  views.add<BagScene>("BagScene");
  views.add<BagPetScene>("BagPetScene");
  views.add<DecompositionScene>("DecompositionScene");
  views.add<BagEquipScene>("BagEquipScene");
  views.add<BagBaoJuScene>("BagBaoJuScene");
}

}  // namespace app
