#pragma once

#include "app/base/QelInit.h"
#include "app/base/ServerTime.h"
#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

// Small helpers the strategy screens share: the server's clock (0 before the client runs) and
// the showing and filling of nodes that may be missing from a layout.
namespace app::strategy_screen_kit {

inline std::int64_t serverNow() { return QelInit::isRunning() ? global::ServerTime().getTime() : 0; }

inline void setShown(engine::Node* node, bool on) {
  if (node) node->setVisible(on);
}

inline void setText(UiMap& ui, std::string_view name, const std::string& text) {
  if (auto* t = dynamic_cast<engine::Text*>(ui.find(name))) t->setString(text);
}

}  // namespace app::strategy_screen_kit
