#pragma once

#include <cstdint>
#include <optional>

namespace app {

// The strategy hub's battle figures: what the attackers' ending writes (damage, the boss's
// HP left) and what the mode result popups read, with the melee arena's score changes and the
// trial tower's lineup and first reward.
class StrategyData {
 public:
  std::int64_t monster_group = 0;  // the attackers' monster group
  std::int64_t strike_harm = 0;
  double strike_cur_hp = 0;
  int strike_cur_hp_strip = 0;
  int leftAddScore = 0;
  int rightAddScore = 0;
  // The trial tower: the master of the lineup sent, the gold of its first reward when known.
  std::int64_t tower_master_id = 0;
  std::optional<std::int64_t> tower_reward_gold;

  void reset() { *this = StrategyData(); }
};

}  // namespace app
