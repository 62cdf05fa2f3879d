#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace app {

// The strategy hub's boss: the player's score, the score rewards claimed and the fights bought.
class WorldBossData {
 public:
  void setWorldBossData(std::int64_t newScore, std::vector<int> newRewarded, int buyTimes) {
    score = newScore;
    rewarded = std::move(newRewarded);
    buy_times = buyTimes;
  }
  void reset() { *this = WorldBossData(); }

  std::int64_t score = 0;
  std::vector<int> rewarded;
  int buy_times = 0;

  // The shared boss as the last reply carrying it said (the world-boss scene reads it).
  struct Live {
    int boss_level = 0;
    std::int64_t run_time = 0;
    std::int64_t current_hp = 0;
    std::int64_t conjure_val = 0;
    std::int64_t damage = 0;
    int rank = 0;
    std::int64_t over_cd = 0;
    int fight_times = 0;
    bool is_boss_exist = false;
  };
  std::optional<Live> live;
};

}  // namespace app
