/*
 * Keeps the league screens' services in one static; references from current() stay valid across
 * installs, with new contents.
 */
#include "app/roads/LeaguesServices.h"

#include <utility>

namespace app {

namespace {
LeaguesServices& leaguesSlot() {
  static LeaguesServices services;
  return services;
}
}  // namespace

LeaguesServices& LeaguesServices::current() { return leaguesSlot(); }
void LeaguesServices::install(LeaguesServices services) { leaguesSlot() = std::move(services); }

}  // namespace app
