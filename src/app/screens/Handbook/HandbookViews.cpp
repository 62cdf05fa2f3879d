/*
 * Fills the shared popup registry with factories, so a popup can be opened by name without its
 * caller knowing the class. Each call of a factory builds a new layer, and the two HandbookLayer
 * entries differ only in the kind they pass.
 */
#include "app/screens/Handbook/HandbookViews.h"

#include "app/roads/PopupRegistry.h"
#include "app/screens/Handbook/HandbookLayer.h"
#include "app/screens/Handbook/HandbookLayerNew.h"
#include "app/screens/Handbook/HandbookRewardLayer.h"
#include "app/screens/Handbook/PetDetailsLayer.h"

namespace app {

void registerHandbookViews() {
  auto& popups = PopupRegistry::shared();
  popups.add("handbookLayerNew", [](std::optional<int>) -> engine::NodePtr { return std::make_shared<HandbookLayerNew>(); });
  popups.add("handbookRewardLayer", [](std::optional<int>) -> engine::NodePtr { return std::make_shared<HandbookRewardLayer>(); });
  popups.add("RecommendLayer", [](std::optional<int>) -> engine::NodePtr {
    return std::make_shared<HandbookLayer>(HandbookLayer::Kind::Recommend);
  });
  popups.add("handbookLayer", [](std::optional<int>) -> engine::NodePtr {
    return std::make_shared<HandbookLayer>(HandbookLayer::Kind::Handbook);
  });
  // The argument is the static id of the pet described.
  popups.add("PetDetailsLayer", [](std::optional<int> pet) -> engine::NodePtr {
    // A description needs a pet, so a call without an argument yields null instead of a layer.
    if (!pet) return nullptr;
    return std::make_shared<PetDetailsLayer>(*pet);
  });
}

}  // namespace app
