#include "app/Rob/RobViews.h"

#include "app/PopupRegistry.h"
#include "app/Rob/RobPromptLayer.h"
#include "app/Rob/RobScene.h"
#include "app/ViewRegistry.h"

namespace app {

void registerRobViews() {
  ViewRegistry::shared().add<RobScene>("RobScene");
  PopupRegistry::shared().add("RobPromptLayer", [](std::optional<int> treasure) -> engine::NodePtr {
    if (!treasure) return nullptr;
    return std::make_shared<RobPromptLayer>(*treasure);
  }, 20);
}

}  // namespace app
