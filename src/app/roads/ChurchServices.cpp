#include "app/roads/ChurchServices.h"

#include "app/records/DataCenter/ConfigData.h"

#include <utility>

namespace app {

namespace {

ChurchServices& slot() {
  static ChurchServices services;
  return services;
}

}  // namespace

Row ChurchServices::row(std::string_view table, std::int64_t id) const { return config ? config->row(table, id) : Row(); }

ChurchServices& ChurchServices::current() { return slot(); }
void ChurchServices::install(ChurchServices services) { slot() = std::move(services); }

}  // namespace app
