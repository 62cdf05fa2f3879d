#pragma once

#include <cstdint>
#include <string>

namespace app {

// The player's association as the strategy hub's screens read it: its id (0 for none) and name
// ("" for none). The client has no association window that fills it yet, so it keeps its
// defaults until one does.
class DyGuild {
 public:
  struct GuildInfo {
    std::int64_t guild_id = 0;
    std::string name;
  };
  GuildInfo guild_info;

  void reset() { *this = DyGuild(); }
};

}  // namespace app
