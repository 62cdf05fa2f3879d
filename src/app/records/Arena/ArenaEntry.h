#pragma once

#include <cstdint>
#include <string>

namespace pro_common {
class PlayerCard;
}

namespace app {

// A ranked player as the arena's lists show it (a rival of the challenge list, a row of the
// rank board, the other side of a report).
struct ArenaEntry {
  std::int64_t player_id = 0;
  std::int64_t hero_id = 0;  // static id of the player's head pet
  int rank = 0;
  std::string name;
  int level = 0;
  std::int64_t power = 0;
  int title_id = 0;
  int head_icon_id = 0;

  static ArenaEntry fromCard(const pro_common::PlayerCard& card, int rank);
};

}  // namespace app
