#include "app/roads/GuildServices.h"

#include <utility>

namespace app {

namespace {
GuildServices& slot() {
  static GuildServices services;
  return services;
}
}  // namespace

GuildServices& GuildServices::current() { return slot(); }
void GuildServices::install(GuildServices services) { slot() = std::move(services); }

}  // namespace app
