#pragma once

#include <cstdint>
#include <map>
#include <optional>

namespace app {

// A lineup of the earlier hero design: servants by slot 1 to 6 (static pet ids; an empty slot
// has no entry), the master leading them and the slot of the servant linked to the master.
struct Team_Data {
  std::map<int, std::int64_t> heroes;
  std::optional<int> master;
  std::optional<int> link;
  bool operator==(const Team_Data&) const = default;
};

}  // namespace app
