#pragma once

#include <cstdint>
#include <string>

namespace app {

// One league as the server describes it: the player's own, or a row of the league list.
struct LeaguesInfo {
  std::int64_t guild_id = 0;  // 0: no league
  std::string name;
  std::int32_t level = 0;
  std::int64_t exp = 0;
  std::string notice;
  std::int32_t member_number = 0;
  std::int64_t chairman_id = 0;
  std::int32_t chairman_level = 0;
  std::string chairman_name;
  std::int32_t guild_icon = 0;
  // The lowest player level accepted without the chairman; below 1 means nobody is.
  std::int32_t auto_accept_level = -1;
  std::int32_t rank = 0;
  bool is_apply = false;  // the player has applied to this league

  // Empties the record; the auto-accept level becomes -2, which reads as off like -1.
  void reset() {
    *this = LeaguesInfo{};
    auto_accept_level = -2;
  }
};

}  // namespace app
