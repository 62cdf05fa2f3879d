/*
 * Creates a popup from its registered factory and adds it to a parent node, by default the running
 * scene. False means that nothing was added: no scene, an unknown name, or a factory that returned
 * null.
 */
#include "app/PopupRegistry.h"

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
  auto it = entries_.find(name);
  if (it == entries_.end()) return false;
  engine::NodePtr popup = it->second.factory(arg);
  if (!popup) return false;
  // The z-order comes from the registry entry, not from the caller.
  parent.addChild(std::move(popup), it->second.zOrder);
  return true;
}

}  // namespace app
