#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

// One player of the friend lists: the player card, the vigor state and the red-point flags.
// The vigor fields and the last time offline stay absent when the source did not give them.
struct FriendInfo {
  std::int64_t player_id = 0;
  std::int32_t hero_id = 0;
  std::string name;
  std::int32_t level = 0;
  std::int32_t vip = 0;
  std::int64_t power = 0;
  std::optional<std::int64_t> last_offline;
  std::optional<int> give_vigor;
  // 1 while a vigor gift from this friend waits to be received.
  std::optional<int> get_vigor;
  std::string guild_name;
  std::int32_t prestige = 0;
  bool friend_can_cult = false;
  bool is_city_riot = false;
  bool friend_can_visit = false;
};

}  // namespace app
