/*
 * Holds the shared services in a function-local static, so current also works before the first
 * install.
 */
#include "app/roads/ServantServices.h"

#include <utility>

namespace app {

namespace {

ServantServices& servantSlot() {
  static ServantServices services;
  return services;
}

}  // namespace

ServantServices& ServantServices::current() { return servantSlot(); }
void ServantServices::install(ServantServices services) { servantSlot() = std::move(services); }

}  // namespace app
