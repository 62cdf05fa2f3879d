#pragma once

#include <cstdint>
#include <functional>

namespace app {

class LeaguesData;
class LeaguesFightData;
struct LeaguesTables;

// What the league screens read beyond the kit: the league records, the league tables and the
// server clock. The client start installs it; tests install their own. Empty hooks read as
// nothing.
struct LeaguesServices {
  LeaguesData* leagues = nullptr;
  LeaguesFightData* fight = nullptr;
  const LeaguesTables* tables = nullptr;
  std::function<std::int64_t()> serverNow;

  std::int64_t now() const { return serverNow ? serverNow() : 0; }
  static LeaguesServices& current();
  static void install(LeaguesServices services);
};

}  // namespace app
