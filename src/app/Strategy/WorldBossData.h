#pragma once

#include <cstdint>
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
};

}  // namespace app
