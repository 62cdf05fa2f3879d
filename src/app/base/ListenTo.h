#pragma once

#include "engine/event/EventDispatcher.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace app {

// For `UILayer::whileShown`: listens to the engine's custom event `name` and returns what stops
// listening.
inline std::function<void()> listenTo(std::string_view name, std::function<void(const engine::CustomEvent&)> handler) {
  auto registration =
      std::make_shared<engine::ListenerRegistration>(engine::eventDispatcher().addCustom(std::string(name), std::move(handler)));
  return [registration] { registration->reset(); };
}

}  // namespace app
