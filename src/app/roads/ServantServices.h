#pragma once

#include <cstdint>
#include <functional>

namespace app {

class AdvanceData;
class ConfigData;
class DyDataManager;
class DyMaster;
class DojoData;

// What the servant-and-master screens reach: the tables, the data model and the earlier
// design's records of the current game link. The client runtime installs it with every game
// link; tests install their own. Pointers are null before the first install, and every screen
// shows an empty state without them.
struct ServantServices {
  const ConfigData* config = nullptr;
  DyDataManager* data = nullptr;
  DyMaster* masters = nullptr;
  AdvanceData* advance = nullptr;
  // The dojo's slots, which train the same pets.
  DojoData* dojo = nullptr;
  // A servant's hit points (per cent) and anger (0 to 4) in the trial tower, which the tower's
  // lineup shows; unset, every servant stands at full hit points without anger.
  struct HpAnger {
    int hp = 100;
    int anger = 0;
  };
  std::function<HpAnger(std::int64_t servant)> towerHpAnger;

  bool ready() const { return config && data && masters; }

  static ServantServices& current();
  static void install(ServantServices services);
};

}  // namespace app
