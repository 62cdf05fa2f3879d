#pragma once

#include <cstdint>
#include <string>

namespace app {

// The information of one league.
struct LeaguesInfo {
  std::int64_t guild_id = 0;
  std::string name;
  std::int32_t level = 0;
  std::int64_t exp = 0;
  std::string notice;
  std::int32_t member_number = 0;
  std::int64_t chairman_id = 0;
  std::int32_t chairman_level = 0;
  std::string chairman_name;
  std::int32_t guild_icon = 0;
  // The lowest level accepted without a vote; -1 when none is.
  std::int32_t auto_accept_level = -1;
  std::int32_t rank = 0;
  bool is_apply = false;
};

}  // namespace app
