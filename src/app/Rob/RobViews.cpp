/*
 * Registers the Rob scene as a view and its three layers as popups, each built by a factory when
 * asked for.
 */
#include "app/Rob/RobViews.h"

#include "app/PopupRegistry.h"
#include "app/Rob/RobPromptLayer.h"
#include "app/Rob/RobRewardLayer.h"
#include "app/Rob/RobScene.h"
#include "app/Rob/RobUseGrassLayer.h"
#include "app/ViewRegistry.h"

namespace app {

void registerRobViews() {
  ViewRegistry::shared().add<RobScene>("RobScene");
  PopupRegistry::shared().add("RobPromptLayer", [](std::optional<int> treasure) -> engine::NodePtr {
    // The prompt needs a treasure id to be built, so a request without one yields null instead of
    // a layer.
    if (!treasure) return nullptr;
    return std::make_shared<RobPromptLayer>(*treasure);
  }, 20);
  PopupRegistry::shared().add("RobRewardLayer", [](std::optional<int>) -> engine::NodePtr { return std::make_shared<RobRewardLayer>(); }, 20);
  PopupRegistry::shared().add("RobUseGrassLayer", [](std::optional<int>) -> engine::NodePtr { return std::make_shared<RobUseGrassLayer>(); }, 20);
}

}  // namespace app
