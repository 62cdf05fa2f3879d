/*
 * Looks among the pages already made and runs a factory only on a miss, so re-registering a made
 * page changes nothing.
 */
#include "app/screens/Activity/ActivityPages.h"

namespace app {

ActivityPages& ActivityPages::shared() {
  static ActivityPages pages;
  return pages;
}

ActivityPage* ActivityPages::page(const std::string& module) {
  if (auto it = pages_.find(module); it != pages_.end()) return it->second.get();
  auto factory = factories_.find(module);
  if (factory == factories_.end()) return nullptr;
  return (pages_[module] = factory->second()).get();
}

}  // namespace app
