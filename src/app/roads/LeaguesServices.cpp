#include "app/roads/LeaguesServices.h"

#include <utility>

namespace app {

namespace {
LeaguesServices& slot() {
  static LeaguesServices services;
  return services;
}
}  // namespace

LeaguesServices& LeaguesServices::current() { return slot(); }
void LeaguesServices::install(LeaguesServices services) { slot() = std::move(services); }

}  // namespace app
