// The device store's stored values through the code that reads them: any bytes as the store's
// file, opened as the client opens it, then the readers of the values the client keeps there (the
// boss gate's panel switch and entry time at a server time taken from the input, the battle
// speed) and a change written back. The seeds are stores holding the numbers a tampered or old
// file could give: times past int64 and near its end, negative and fractional ones.
#include "app/base/ServerTime.h"
#include "app/records/Strategy/WorldBossData.h"
#include "app/records/Tollgate/CFightData.h"

#include "engine/base/Log.h"
#include "engine/platform/KeyValueStore.h"

#include "FuzzSeeds.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::filesystem::path storeFile;

// Stores of one entry time and one battle speed each.
std::vector<std::string> storeSeeds() {
  std::vector<std::string> seeds;
  for (const char* time : {"1e300", "-1e300", "9.2233720368547748e18", "9.2233720368547758e18", "-9.2233720368547758e18",
                           "253402300799", "253402300800", "1798430400.5", "-1", "0"})
    for (const char* speed : {"2", "1e300", "-0.0", "0.5"})
      seeds.push_back(std::string("\xc0\xde\x31\x6b\x00\x00\x00\x00", 8) + R"({"world_boss_show_panel": false, "world_boss_enter_time": )" +
                      time + R"(, "Time_Scale": )" + speed + "}");
  return seeds;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogLevel(engine::LogLevel::None);
  petfuzz::writeSeedsIfAsked(storeSeeds());
  const auto folder = std::filesystem::temp_directory_path() / ("pet-fuzz-store-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  storeFile = folder / "device_store.json";
  return 0;
}

// The first 8 bytes are the server's time (little-endian, taken into the range a login accepts),
// the rest the store's file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  std::uint64_t raw = 0;
  std::memcpy(&raw, data, sizeof raw);
  const auto serverNow = static_cast<std::int64_t>(raw % static_cast<std::uint64_t>(app::ServerTime::kLatestServerTime + 1));
  // A store that cannot be read is kept aside as a numbered copy: each input starts on an empty
  // folder, or the copies pile up and every opening counts them.
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(storeFile.parent_path(), ignored))
    std::filesystem::remove(entry.path(), ignored);
  std::ofstream(storeFile, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data) + 8,
                                                                    static_cast<std::streamsize>(size - 8));
  engine::KeyValueStore store(storeFile.string());
  app::WorldBossData boss;
  boss.init(store, serverNow);
  boss.changePanelState(store, serverNow);
  (void)app::WorldBossData::serverWeekday(app::WorldBossData::storedEnterTime(store.getDouble(app::WorldBossData::kEnterTimeKey), serverNow));
  // The battle screen's key of the chosen speed.
  const double speed = store.getDouble("Time_Scale", 1);
  (void)app::CFightData::playableSpeed(speed, false);
  (void)app::CFightData::playableSpeed(speed, true);
  return 0;
}
