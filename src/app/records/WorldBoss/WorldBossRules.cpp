/*
 * Turns the server's rank, HP, energy and cool-down numbers into what the world boss screens show.
 * bands loads the reward table, and standingOf searches that list in the order it was loaded.
 */
#include "app/records/WorldBoss/WorldBossRules.h"

#include "app/records/DataCenter/ConfigData.h"

#include "app/base/ServerTime.h"

#include <algorithm>

namespace app::world_boss_rules {

std::vector<Band> bands(const ConfigData& config) {
  std::vector<Band> list;
  for (const Row& row : config.list("st_rank", kDamageBoard)) {
    Band band;
    band.best = row.whole("RewardMax");
    band.worst = row.whole("RewardMin");
    band.rewardId = row.integer("RewardId");
    band.shown = row.integer("IsShow") == 1;
    const std::vector<Row> rewards = config.list("st_reward", band.rewardId);
    if (!rewards.empty()) band.first = rewards[0].integer("number");
    if (rewards.size() > 1) band.second = rewards[1].integer("number");
    list.push_back(band);
  }
  return list;
}

Standing standingOf(const std::vector<Band>& bands, int rank) {
  Standing standing;
  if (bands.empty()) return standing;
  const std::size_t last = bands.size() - 1;
  if (rank <= 0) {
    standing.target = last;
    return standing;
  }
  for (std::size_t k = 0; k < bands.size(); ++k) {
    // Bands must run best first, so the first one whose worst place is not passed wins: with bands
    // 1, 2-10 and 11-50, rank 5 gives current 1 and target 0, while rank 51 has no current band.
    if (rank > bands[k].worst) continue;
    standing.current = k;
    standing.target = k == 0 ? 0 : k - 1;
    return standing;
  }
  standing.target = last;
  return standing;
}

std::string clock(std::int64_t seconds) { return ServerTime::secondToHHMMSS(std::max<std::int64_t>(seconds, 0)); }

double hpPercent(std::int64_t currentHp, std::int64_t totalHp) {
  if (totalHp <= 0) return 0;
  // With totalHp 5 the full HP is 50000, so 25000 gives 25000 / 500 = 50.
  return static_cast<double>(currentHp) / (static_cast<double>(totalHp) * 100.0);
}

double conjurePercent(std::int64_t value, std::int64_t needEnergy) {
  if (needEnergy <= 0) return 0;
  return static_cast<double>(value) * 100.0 / static_cast<double>(needEnergy);
}

Tap onChallenge(bool coolingDown, std::optional<int> fightsUsed) {
  if (coolingDown) return Tap::Cooling;
  if (fightsUsed && *fightsUsed < kFights) return Tap::Fight;
  return Tap::NoFightsLeft;
}

}  // namespace app::world_boss_rules
