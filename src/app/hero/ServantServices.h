#pragma once

namespace app {

class AdvanceData;
class ConfigData;
class DyDataManager;
class DyMaster;

// What the servant-and-master screens reach: the tables, the data model and the earlier
// design's records of the current game link. The client runtime installs it with every game
// link; tests install their own. Pointers are null before the first install, and every screen
// shows an empty state without them.
struct ServantServices {
  const ConfigData* config = nullptr;
  DyDataManager* data = nullptr;
  DyMaster* masters = nullptr;
  AdvanceData* advance = nullptr;

  bool ready() const { return config && data && masters; }

  static ServantServices& current();
  static void install(ServantServices services);
};

}  // namespace app
