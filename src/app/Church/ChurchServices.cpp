/*
 * Keeps one shared set of church services, created on first use and replaced whole by install.
 */
#include "app/Church/ChurchServices.h"

#include <utility>

namespace app {

namespace {

ChurchServices& slot() {
  static ChurchServices services;
  return services;
}

}  // namespace

ChurchServices& ChurchServices::current() { return slot(); }
void ChurchServices::install(ChurchServices services) { slot() = std::move(services); }

}  // namespace app
