/*
 * Registers under "ChatLayerEx" a factory that builds a new chat window on each call, with z 4.
 */
#include "app/screens/ChatEx/ChatViews.h"

#include "app/roads/PopupRegistry.h"
#include "app/screens/ChatEx/ChatLayerEx.h"

namespace app {

void registerChatViews() {
  constexpr int kPopupZ = 4;
  PopupRegistry::shared().add("ChatLayerEx", [](std::optional<int>) -> engine::NodePtr { return std::make_shared<ChatLayerEx>(); }, kPopupZ);
}

}  // namespace app
