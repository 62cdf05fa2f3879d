#pragma once

#include "app/controllers/ControllerContext.h"

#include <memory>
#include <string_view>
#include <vector>

namespace packages::net {
class NetEngine;
}

namespace app {

// The registry of the live controllers: initialised and cleaned as a whole, in one fixed order,
// and the request of the player's initial data after a successful login.
class ModelsManager {
 public:
  // The controllers' names in registry order.
  static const std::vector<std::string_view>& order();
  // The 20 initial requests, in the order they leave; the pets come last and end the login.
  static const std::vector<std::uint32_t>& initialRequests();
  // Their replies, in the same order.
  static const std::vector<std::uint32_t>& initialReplies();

  // Takes the controllers built so far; they are kept in registry order whatever order they
  // come in. A name outside the registry, or given twice, is refused (returns false).
  bool add(std::unique_ptr<Controller> controller);
  // A controller of an earlier feature that the registry does not list (the masters, the
  // church): kept after the registry's, initialised and cleaned with them. False for a name
  // the registry lists or one already installed.
  bool addOutside(std::unique_ptr<Controller> controller);

  void init();
  void clean();
  // Lets go of every controller (after clean): their owner is going, while the registry may
  // still be held elsewhere.
  void clear() {
    models_.clear();
    outside_.clear();
  }
  static void requestInit(packages::net::NetEngine& net);

  const std::vector<std::unique_ptr<Controller>>& models() const { return models_; }
  const std::vector<std::unique_ptr<Controller>>& outside() const { return outside_; }

 private:
  std::vector<std::unique_ptr<Controller>> models_;
  std::vector<std::unique_ptr<Controller>> outside_;
};

}  // namespace app
