/*
 * Ties the bag screens' names to their classes and adds two popup factories, so that callers can
 * open them by name without including their headers.
 */
#include "app/screens/Bag/BagViews.h"

#include "app/roads/PopupRegistry.h"
#include "app/roads/ViewRegistry.h"
#include "app/screens/Bag/BagBaoJuScene.h"
#include "app/screens/Bag/BagEquipScene.h"
#include "app/screens/Bag/BagPetScene.h"
#include "app/screens/Bag/BagScene.h"
#include "app/screens/Bag/DecHelpLayer.h"
#include "app/screens/Bag/DecompositionScene.h"
#include "app/screens/kit/tipsDanLayer.h"

namespace app {

// Has to run before one of these names is looked up.
void registerBagViews() {
  auto& views = ViewRegistry::shared();
  views.add<BagScene>("BagScene");
  views.add<BagPetScene>("BagPetScene");
  views.add<DecompositionScene>("DecompositionScene");
  views.add<BagEquipScene>("BagEquipScene");
  views.add<BagBaoJuScene>("BagBaoJuScene");
  // The new-player gift preview, navigation id 165.
  PopupRegistry::shared().add("tipsDanLayer", [](std::optional<int>) -> engine::NodePtr { return std::make_shared<tipsDanLayer>(); });
  // The feature screens' help by help id (the arena's, robbing's).
  PopupRegistry::shared().add("DecHelpLayer", [](std::optional<int> help) -> engine::NodePtr {
    // Opening without a help id uses 0; every call builds a new layer.
    return std::make_shared<DecHelpLayer>(help.value_or(0));
  }, 30);
}

}  // namespace app
