#pragma once

#include "packages/net/NetEngine.h"
#include "packages/net/TypedHandler.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace app {

// The handlers one controller registered, so that its clean removes exactly those.
class HandlerSet {
 public:
  explicit HandlerSet(packages::net::NetEngine& net) : net_(net) {}

  template <class T>
  void on(std::uint32_t cmd, std::function<void(const T* msg)> handler) {
    if (net_.registerCallback(cmd, packages::net::typed<T>(std::move(handler)))) commands_.push_back(cmd);
  }

  void clear() {
    for (std::uint32_t cmd : commands_) net_.unregisterCallback(cmd);
    commands_.clear();
  }

 private:
  packages::net::NetEngine& net_;
  std::vector<std::uint32_t> commands_;
};

}  // namespace app
