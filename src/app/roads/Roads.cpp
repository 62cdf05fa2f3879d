/*
 * Looks a road up by name at the moment it is taken and passes on its answer.
 */
#include "app/roads/Roads.h"

#include "engine/base/Log.h"

namespace app {

Roads& Roads::shared() {
  static Roads roads;
  return roads;
}

void Roads::remove(std::string_view name) {
  if (auto it = roads_.find(name); it != roads_.end()) roads_.erase(it);
  if (auto it = reported_.find(name); it != reported_.end()) reported_.erase(it);
}

std::any Roads::take(std::string_view name, const std::any& args) {
  if (auto it = roads_.find(name); it != roads_.end()) return it->second(args);
  // The insertion succeeds only for a name not reported yet, so repeated takes stay silent.
  if (reported_.emplace(name).second) engine::logWarning("road " + std::string(name) + " is not built yet; nothing happens");
  return {};
}

}  // namespace app
