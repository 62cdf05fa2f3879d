/*
 * Works out the arena's reward tiers, challenge limit, list position and quick-run stop; only
 * tiers reads the configuration, the rest use just their arguments.
 */
#include "app/records/Arena/ArenaRules.h"

#include "app/records/DataCenter/ConfigData.h"

#include <algorithm>

namespace app::arena_rules {

namespace {
constexpr int kArenaClass = 103;
constexpr int kTopTen = 10;
constexpr int kTopTenReach = 9;
constexpr int kRowsFillingView = 4;
constexpr int kQuickRuns = 5;
constexpr int kVigorOfferUpTo = 3;
}  // namespace

std::vector<ArenaTier> tiers(const ConfigData& config) {
  std::vector<ArenaTier> list;
  for (const Row& row : config.list("st_rank", kArenaClass)) {
    ArenaTier tier;
    tier.bound = row.whole("RewardMin");
    const std::vector<Row> rewards = config.list("st_reward", row.integer("RewardId"));
    if (!rewards.empty()) tier.gold = rewards[0].integer("number");
    if (rewards.size() > 1) tier.prestige = rewards[1].integer("number");
    list.push_back(tier);
  }
  // tierOf and targetOf take the first bound that fits, so they need ascending order.
  std::stable_sort(list.begin(), list.end(), [](const ArenaTier& a, const ArenaTier& b) { return a.bound < b.bound; });
  return list;
}

std::optional<ArenaTier> tierOf(const std::vector<ArenaTier>& tiers, int rank) {
  for (const ArenaTier& tier : tiers)
    if (tier.bound >= rank) return tier;
  return std::nullopt;
}

// With bounds 1, 10 and 50, rank 7 gives the tier of bound 1, rank 1 gives none and rank 80 gives
// bound 50.
std::optional<ArenaTier> targetOf(const std::vector<ArenaTier>& tiers, int rank) {
  for (std::size_t k = 0; k < tiers.size(); ++k) {
    if (tiers[k].bound < rank) continue;
    if (k == 0) return std::nullopt;
    return tiers[k - 1];
  }
  if (tiers.empty()) return std::nullopt;
  return tiers.back();
}

// Rank 15 may challenge rank 6 (15 <= 6 + 9), rank 16 may not.
bool mayChallenge(int ownRank, int rivalRank) { return rivalRank > kTopTen || ownRank <= rivalRank + kTopTenReach; }

int firstShownRow(int rows, int ownRow) {
  if (rows <= kRowsFillingView) return 1;
  // With 10 rows, own row 5 starts the view at 4, own row 1 at 1, and own row 10 at 7, showing 7
  // to 10.
  return std::max(1, std::min(ownRow - 1, rows - (kRowsFillingView - 1)));
}

QuickStop quickStop(int results, int challengesLeft, bool levelledUp) {
  QuickStop answer;
  answer.stop = levelledUp || results >= kQuickRuns || challengesLeft <= 0;
  // A stop after three results or fewer without a level-up can only mean that no challenges were
  // left.
  answer.offerVigor = answer.stop && results <= kVigorOfferUpTo && !levelledUp;
  return answer;
}

std::int64_t getPVPPrestige(bool won) { return won ? 50 : 30; }

}  // namespace app::arena_rules
