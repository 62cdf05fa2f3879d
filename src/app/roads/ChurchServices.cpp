/*
 * Holds the church screens' shared services in one static that install overwrites whole.
 */
#include "app/roads/ChurchServices.h"

#include "app/records/DataCenter/ConfigData.h"

#include <utility>

namespace app {

namespace {

ChurchServices& churchSlot() {
  static ChurchServices services;
  return services;
}

}  // namespace

// Without tables the answer is a default-built Row, so callers need no null check of config.
Row ChurchServices::row(std::string_view table, std::int64_t id) const { return config ? config->row(table, id) : Row(); }

ChurchServices& ChurchServices::current() { return churchSlot(); }
void ChurchServices::install(ChurchServices services) { churchSlot() = std::move(services); }

}  // namespace app
