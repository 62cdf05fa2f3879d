/*
 * Holds the program's one shared registry and builds a view from its name, answering null for an
 * unregistered name.
 */
#include "app/roads/ViewRegistry.h"

#include "app/roads/SceneView.h"

namespace app {

ViewRegistry& ViewRegistry::shared() {
  static ViewRegistry registry;
  return registry;
}

std::shared_ptr<SceneView> ViewRegistry::create(MyApp& app, const std::string& name) const {
  auto it = factories_.find(name);
  if (it == factories_.end()) return nullptr;
  return it->second(app, name);
}

}  // namespace app
