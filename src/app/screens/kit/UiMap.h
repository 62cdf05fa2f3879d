#pragma once

#include "engine/scene/Node.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class TimelinePlayer;
}

namespace app {

// The map of one layout instance: the root, its timeline, and its nodes by name. A name is
// looked up in the layout's own names first, then anywhere below the root (first match in child
// order). A name that is not there is reported once and answered with a detached stand-in of
// the asked type, so a screen whose layout lacks a node keeps working instead of crashing.
class UiMap {
 public:
  UiMap() = default;
  UiMap(engine::NodePtr root, std::shared_ptr<engine::TimelinePlayer> animation,
        std::map<std::string, std::weak_ptr<engine::Node>, std::less<>> names = {});

  const engine::NodePtr& root() const { return root_; }
  void setRoot(engine::NodePtr root) { root_ = std::move(root); }
  const std::shared_ptr<engine::TimelinePlayer>& animation() const { return animation_; }

  // The node, or null when there is none (no report).
  engine::Node* find(std::string_view name) const;
  bool has(std::string_view name) const { return find(name) != nullptr; }

  // The node as T, shared, for a holder that must not keep it alive (a weak pointer); null when
  // there is none or it is another kind (no report).
  template <class T>
  std::shared_ptr<T> shared(std::string_view name) const {
    auto* typed = dynamic_cast<T*>(find(name));
    return typed ? std::static_pointer_cast<T>(typed->shared_from_this()) : nullptr;
  }

  // The node as T; a missing name or another kind is reported and gives a stand-in T.
  template <class T = engine::Node>
  T& at(std::string_view name) {
    if (auto* typed = dynamic_cast<T*>(find(name))) return *typed;
    return standIn<T>(name);
  }

 private:
  template <class T>
  T& standIn(std::string_view name) {
    reportMissing(name);
    auto& slot = standIns_[std::string(name)];
    if (!dynamic_cast<T*>(slot.get())) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }
  void reportMissing(std::string_view name) const;

  engine::NodePtr root_;
  std::shared_ptr<engine::TimelinePlayer> animation_;
  std::map<std::string, std::weak_ptr<engine::Node>, std::less<>> names_;
  std::map<std::string, engine::NodePtr, std::less<>> standIns_;
};

}  // namespace app
