#pragma once

#include "engine/scene/Node.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// Popups by name, as the navigation opens them over the running scene. Each popup registers a
// factory once; a name nobody registered yet opens nothing, so a feature built later connects
// by itself.
class PopupRegistry {
 public:
  // Builds the popup for an optional first argument (a tab, a page); null refuses.
  using Factory = std::function<engine::NodePtr(std::optional<int> arg)>;
  struct Entry {
    Factory factory;
    int zOrder = 0;
  };

  static PopupRegistry& shared();

  void add(std::string name, Factory factory, int zOrder = 0) { entries_[std::move(name)] = {std::move(factory), zOrder}; }
  bool has(std::string_view name) const { return entries_.find(name) != entries_.end(); }
  // Adds a new instance to the running scene; false when the name is unknown, there is no
  // running scene or the factory refused.
  bool show(std::string_view name, std::optional<int> arg = std::nullopt) const;
  // The same over `parent` (a scene entered this frame, which is not running yet).
  bool showOn(engine::Node& parent, std::string_view name, std::optional<int> arg = std::nullopt) const;
  // A new instance that the caller places itself; null when the name is unknown or refused.
  engine::NodePtr create(std::string_view name, std::optional<int> arg = std::nullopt) const;

 private:
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace app
