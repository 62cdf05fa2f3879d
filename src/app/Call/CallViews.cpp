#include "app/Call/CallViews.h"

#include "app/Call/AwakenChestScene.h"
#include "app/Call/CallScene.h"
#include "app/Call/TwistedEggScene.h"
#include "app/Bag/PetReveal.h"
#include "app/Call/PetAppearAniLayer.h"
#include "app/Roads.h"
#include "app/ViewRegistry.h"
#include "app/public/KitData.h"
#include "app/public/UiKit.h"

namespace app {

void registerCallViews() {
  auto& views = ViewRegistry::shared();
  views.add<TwistedEggScene>("TwistedEggScene");
  // No road of the client leads here: the navigation table names the screen without a route.
  views.add<CallScene>("CallScene");
  views.add<AwakenChestScene>("AwakenChestScene");
  // A pet's reveal card for the screens that preview or gain a pet: args std::int64_t static
  // pet id, or a PetRevealRequest.
  Roads::shared().add(kPetRevealRoad, [](const std::any& args) -> std::any {
    PetRevealRequest request;
    if (const auto* id = std::any_cast<std::int64_t>(&args)) request.heroId = *id;
    else if (const auto* full = std::any_cast<PetRevealRequest>(&args)) request = *full;
    else return {};
    addToRunningScene(std::make_shared<PetAppearAniLayer>(kitRow("st_hero", request.heroId), request.onClose, request.fresh), 100);
    return {};
  });
}

}  // namespace app
