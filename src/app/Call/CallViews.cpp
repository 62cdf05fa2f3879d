#include "app/Call/CallViews.h"

#include "app/Call/CallScene.h"
#include "app/Call/TwistedEggScene.h"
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
  // A pet's reveal card for the screens that preview a pet: args std::int64_t static pet id.
  Roads::shared().add("PetAppearAniLayer", [](const std::any& args) -> std::any {
    if (const auto* id = std::any_cast<std::int64_t>(&args))
      addToRunningScene(std::make_shared<PetAppearAniLayer>(kitRow("st_hero", *id), nullptr, false), 100);
    return {};
  });
}

}  // namespace app
