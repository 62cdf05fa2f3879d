#pragma once

#include "app/records/DataCenter/Table.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace app {

class ConfigData;
class DyChurch;
class DyDataManager;
class DySmelt;

// What the church screens reach: the tables, the data model, the church record and the smelt
// targets of the current game link. The client runtime installs it with every game link; tests
// install their own. Pointers are null before the first install, and every screen shows an
// empty state without them.
struct ChurchServices {
  const ConfigData* config = nullptr;
  DyDataManager* data = nullptr;
  DyChurch* church = nullptr;
  DySmelt* smelt = nullptr;
  // The downloaded feature switch of the collection book; unset reads as off.
  std::function<bool()> bookSwitch;

  bool ready() const { return config && data && church; }

  // A row of a static table, empty before the tables.
  Row row(std::string_view table, std::int64_t id) const;

  static ChurchServices& current();
  static void install(ChurchServices services);
};

}  // namespace app
