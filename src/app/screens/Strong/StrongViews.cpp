/*
 * Makes the guide available to navigation by name; the factory builds a new layer and ignores its
 * optional argument.
 */
#include "app/screens/Strong/StrongViews.h"

#include "app/roads/PopupRegistry.h"
#include "app/screens/Strong/StrongLayer.h"

namespace app {

void registerStrongViews() {
  PopupRegistry::shared().add("StrongLayer", [](std::optional<int>) -> engine::NodePtr { return std::make_shared<StrongLayer>(); });
}

}  // namespace app
