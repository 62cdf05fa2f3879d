/*
 * Answers the raider event's questions from config tables and from arguments, keeping no state of
 * its own. pointRewards builds the list that reachable, anyReachable, claimAll and claimedCount
 * then work on, so the claimed flags set there decide what all four report. tiers joins two
 * boards' rank rows by their position among the shown rows and resolves each row's reward id
 * through firstReward.
 */
#include "app/records/Rockets/RocketsRules.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Table.h"
#include "app/records/DataCenter/TableIndex.h"

#include <algorithm>

namespace app::rockets_rules {

namespace {

constexpr int kClasses = 13;

// Only the first st_reward entry under the id is used; an id without entries gives nothing, so the
// tier's reward stays unset.
std::optional<Reward> firstReward(const ConfigData& config, std::int64_t rewardId) {
  const std::vector<Row> rows = config.list("st_reward", rewardId);
  if (rows.empty()) return std::nullopt;
  return Reward{rows.front().whole("reward_type"), rows.front().integer("item_id"), rows.front().integer("number")};
}

// Keeps the table's order, which tiers relies on when it pairs the two boards by index.
std::vector<Row> listed(const ConfigData& config, int rankClass) {
  std::vector<Row> rows;
  for (const Row& row : config.list("st_rank", rankClass))
    if (row.integer("IsShow") == 1) rows.push_back(row);
  return rows;
}

}  // namespace

bool cheapHours(int hour) { return hour >= 12 && hour <= 15; }
bool doublePointHours(int hour) { return hour >= 18 && hour <= 21; }
int heavyAttackCost(int hour) { return cheapHours(hour) ? 1 : 2; }

std::optional<int> levelMinOfClass(int rewardClass) {
  if (rewardClass < 1 || rewardClass > kClasses) return std::nullopt;
  // Class 1 gives 28 + 5 = 33 and class 13 gives 28 + 65 = 93.
  return 28 + 5 * rewardClass;
}

std::vector<PointReward> pointRewards(const ConfigData& config, int rewardClass, const std::vector<int>& claimed) {
  std::vector<PointReward> rows;
  const std::optional<int> level = levelMinOfClass(rewardClass);
  const Table* table = config.index("st_strike_reward").table();
  // A class out of range or an absent table gives an empty list, which the callers below read as
  // nothing to claim.
  if (!level || table == nullptr) return rows;
  for (std::size_t i = 0; i < table->rowCount(); ++i) {
    const Row row = table->row(i);
    // The match is exact, not a minimum: class 2 takes only rows whose level_min is 38.
    if (row.integer("level_min") != *level) continue;
    const auto id = row.whole("config_id");
    rows.push_back({id, row.integer("reward_id"), row.integer("points"), std::find(claimed.begin(), claimed.end(), id) != claimed.end()});
  }
  std::stable_sort(rows.begin(), rows.end(), [](const PointReward& a, const PointReward& b) {
    // When the flags differ, the unclaimed row wins; config_id decides only between rows of equal
    // state.
    return a.claimed != b.claimed ? !a.claimed : a.config_id < b.config_id;
  });
  return rows;
}

bool reachable(const PointReward& row, std::int64_t points) { return !row.claimed && row.points <= points; }

bool anyReachable(const std::vector<PointReward>& rows, std::int64_t points) {
  return std::any_of(rows.begin(), rows.end(), [points](const PointReward& row) { return reachable(row, points); });
}

std::vector<int> claimAll(const std::vector<PointReward>& rows, std::int64_t points) {
  std::vector<int> ids;
  for (const PointReward& row : rows)
    if (reachable(row, points)) ids.push_back(row.config_id);
  return ids;
}

int claimedCount(const std::vector<PointReward>& rows) {
  return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const PointReward& row) { return row.claimed; }));
}

std::vector<Tier> tiers(const ConfigData& config) {
  std::vector<Tier> list;
  for (const Row& row : listed(config, kPointsBoard))
    list.push_back({row.whole("RewardMax"), row.whole("RewardMin"),
                    firstReward(config, row.integer("RewardId")), std::nullopt});
  const std::vector<Row> damage = listed(config, kDamageBoard);
  // The damage board may have fewer shown rows, and its further tiers then keep no second reward;
  // extra damage rows are ignored.
  for (std::size_t i = 0; i < list.size() && i < damage.size(); ++i) list[i].damage = firstReward(config, damage[i].integer("RewardId"));
  return list;
}

}  // namespace app::rockets_rules
