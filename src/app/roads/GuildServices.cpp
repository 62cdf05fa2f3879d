/*
 * Keeps one static set of association services; install replaces it whole, so unset hooks become
 * empty.
 */
#include "app/roads/GuildServices.h"

#include <utility>

namespace app {

namespace {
GuildServices& guildSlot() {
  static GuildServices services;
  return services;
}
}  // namespace

GuildServices& GuildServices::current() { return guildSlot(); }
void GuildServices::install(GuildServices services) { guildSlot() = std::move(services); }

}  // namespace app
