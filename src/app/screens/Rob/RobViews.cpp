/*
 * Fills the shared registries so that the rob screens can be opened by name. Popups are stored as
 * factories that build a new node on each call, and the treasure info is reachable as a road too.
 */
#include "app/screens/Rob/RobViews.h"

#include "app/roads/PopupRegistry.h"
#include "app/roads/Roads.h"
#include "app/roads/ViewRegistry.h"
#include "app/screens/Rob/RobBaojuInfoLayer.h"
#include "app/screens/Rob/RobPromptLayer.h"
#include "app/screens/Rob/RobRewardLayer.h"
#include "app/screens/Rob/RobScene.h"
#include "app/screens/Rob/RobUseGrassLayer.h"

namespace app {

void registerRobViews() {
  ViewRegistry::shared().add<RobScene>("RobScene");
  PopupRegistry::shared().add("RobPromptLayer", [](std::optional<int> treasure) -> engine::NodePtr {
    // The prompt can't be built without a treasure id, so a call without one yields no node.
    if (!treasure) return nullptr;
    return std::make_shared<RobPromptLayer>(*treasure);
  }, 20);
  PopupRegistry::shared().add("RobRewardLayer", [](std::optional<int>) -> engine::NodePtr { return std::make_shared<RobRewardLayer>(); }, 20);
  // The treasure info: the robbing hub opens it by name with the treasure's id, the bag's
  // choose-one popup by its road.
  PopupRegistry::shared().add("RobBaojuInfoLayer", [](std::optional<int> treasure) -> engine::NodePtr {
    if (!treasure) return nullptr;
    return std::make_shared<RobBaojuInfoLayer>(*treasure);
  }, 20);
  Roads::shared().add("RobBaojuInfoLayer", [](const std::any& args) -> std::any {
    // The pointer form of `any_cast` gives null unless the type matches exactly: a plain `int`
    // opens nothing, a `std::int64_t` does.
    if (const auto* treasure = std::any_cast<std::int64_t>(&args)) RobBaojuInfoLayer::show(*treasure);
    return {};
  });
  PopupRegistry::shared().add("RobUseGrassLayer", [](std::optional<int>) -> engine::NodePtr { return std::make_shared<RobUseGrassLayer>(); }, 20);
}

}  // namespace app
