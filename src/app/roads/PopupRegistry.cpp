/*
 * Opens registered popups by name: show picks the running scene as parent, showOn adds the popup
 * to it, and create runs the factory with the optional argument.
 */
#include "app/roads/PopupRegistry.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace app {

PopupRegistry& PopupRegistry::shared() {
  static PopupRegistry registry;
  return registry;
}

bool PopupRegistry::show(std::string_view name, std::optional<int> arg) const {
  auto* scene = engine::Director::instance().runningScene();
  return scene && showOn(*scene, name, arg);
}

bool PopupRegistry::showOn(engine::Node& parent, std::string_view name, std::optional<int> arg) const {
  engine::NodePtr popup = create(name, arg);
  if (!popup) return false;
  // A non-null popup proves the name is registered, so find cannot return end here.
  parent.addChild(std::move(popup), entries_.find(name)->second.zOrder);
  return true;
}

engine::NodePtr PopupRegistry::create(std::string_view name, std::optional<int> arg) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : it->second.factory(arg);
}

}  // namespace app
