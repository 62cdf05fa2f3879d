/*
 * Registers a factory for the mail window that ignores its argument and builds a new layer per
 * call.
 */
#include "app/screens/Mail/MailViews.h"

#include "app/roads/PopupRegistry.h"
#include "app/screens/Mail/MailLayer.h"

namespace app {

void registerMailViews() {
  constexpr int kPopupZ = 4;
  PopupRegistry::shared().add("MailLayer", [](std::optional<int>) -> engine::NodePtr { return std::make_shared<MailLayer>(); }, kPopupZ);
}

}  // namespace app
