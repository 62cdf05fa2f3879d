#include "app/roads/ServantServices.h"

#include <utility>

namespace app {

namespace {

ServantServices& slot() {
  static ServantServices services;
  return services;
}

}  // namespace

ServantServices& ServantServices::current() { return slot(); }
void ServantServices::install(ServantServices services) { slot() = std::move(services); }

}  // namespace app
