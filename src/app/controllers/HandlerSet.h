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

  // Takes the command back from whichever handler holds it now (a screen's reply listener).
  template <class T>
  void retake(std::uint32_t cmd, std::function<void(const T* msg)> handler) {
    net_.unregisterCallback(cmd);
    std::erase(commands_, cmd);
    on<T>(cmd, std::move(handler));
  }

  // Listens to the replies the connection refuses by their ranges, until clear().
  void onRefused(packages::net::NetBase::RefusalListener listener) {
    refusalListeners_.push_back(net_.registerRefusalCallback(std::move(listener)));
  }

  void clear() {
    for (std::uint32_t cmd : commands_) net_.unregisterCallback(cmd);
    commands_.clear();
    for (int id : refusalListeners_) net_.unregisterRefusalCallback(id);
    refusalListeners_.clear();
  }

 private:
  packages::net::NetEngine& net_;
  std::vector<std::uint32_t> commands_;
  std::vector<int> refusalListeners_;
};

}  // namespace app
