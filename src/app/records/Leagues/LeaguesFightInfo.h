#pragma once

#include <cstdint>
#include <string>

namespace app {

// One player signed up for the league war, as the guild-battle server lists them.
struct LeaguesFightInfo {
  std::int64_t guild_id = 0;
  std::int64_t player_id = 0;
  std::int32_t level = 0;
  std::int64_t power = 0;
  std::string name;
  std::int32_t hero_config_id = 0;

  void reset() { *this = LeaguesFightInfo{}; }
};

}  // namespace app
