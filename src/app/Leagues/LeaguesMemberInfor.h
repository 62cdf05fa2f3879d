#pragma once

#include <cstdint>
#include <string>

namespace app {

// A league member or an applicant (who has no permission and no contributions).
struct LeaguesMemberInfor {
  std::int64_t player_id = 0;
  std::int32_t hero_id = 0;
  std::string name;
  std::int32_t level = 0;
  std::int32_t vip = 0;
  std::int64_t power = 0;
  std::int64_t last_offline = 0;
  std::string guild_name;
  std::string permission = "null";
  std::int64_t today_contribution = 0;
  std::int64_t total_contribution = 0;
};

}  // namespace app
