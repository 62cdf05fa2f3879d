/*
 * Finds a layout's nodes by name, first in the table that came with the layout and then by walking
 * the tree from the root. The table holds weak pointers, so it keeps no removed node alive.
 */
#include "app/screens/kit/UiMap.h"

#include "engine/base/Log.h"
#include "engine/layout/TimelinePlayer.h"

namespace app {
namespace {

// Checks all direct children before going into any of them, so a direct child wins over a deeper
// node of the same name under an earlier sibling.
engine::Node* findBelow(const engine::Node& node, std::string_view name) {
  for (const auto& child : node.children()) {
    if (child->name() == name) return child.get();
  }
  for (const auto& child : node.children()) {
    if (auto* found = findBelow(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

UiMap::UiMap(engine::NodePtr root, std::shared_ptr<engine::TimelinePlayer> animation,
             std::map<std::string, std::weak_ptr<engine::Node>, std::less<>> names)
    : root_(std::move(root)), animation_(std::move(animation)), names_(std::move(names)) {}

engine::Node* UiMap::find(std::string_view name) const {
  if (auto it = names_.find(name); it != names_.end()) {
    // An expired entry falls through to the tree search, which can find a later node of that name.
    if (auto node = it->second.lock()) return node.get();
  }
  if (!root_) return nullptr;
  if (root_->name() == name) return root_.get();
  return findBelow(*root_, name);
}

void UiMap::reportMissing(std::string_view name) const {
  const std::string rootName = root_ ? root_->name() : std::string("(no root)");
  engine::logOnce(engine::LogLevel::Error, "uimap:" + rootName + ":" + std::string(name),
                  "layout " + rootName + " has no node " + std::string(name) + " of the kind asked for");
}

}  // namespace app
