#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace app {

class ConfigData;

// One reward tier of the arena: every rank up to `bound` (and below the previous tier's bound)
// earns this gold and prestige. The server grants them; the arena only shows them.
struct ArenaTier {
  int bound = 0;
  std::int64_t gold = 0;
  std::int64_t prestige = 0;
};

// The arena's rules that the screen applies before asking the server, and the shape of its lists.
namespace arena_rules {

// The tiers of `st_rank` class 103: bound `RewardMin`, gold and prestige the `number` of the
// first and second rows of `st_reward` list `RewardId` (0 when missing); smallest bound first.
std::vector<ArenaTier> tiers(const ConfigData& config);

// The tier of rank r: the first tier whose bound is at least r; none beyond the last bound.
std::optional<ArenaTier> tierOf(const std::vector<ArenaTier>& tiers, int rank);
// The tier to reach next: none when r already holds the best tier, the tier before r's own
// otherwise, and the last tier when r is beyond every bound.
std::optional<ArenaTier> targetOf(const std::vector<ArenaTier>& tiers, int rank);

// The top-ten rule: a rival ranked 10 or better may be challenged only from at most nine places
// below it.
bool mayChallenge(int ownRank, int rivalRank);

// The first row (from 1) the challenge list shows of `rows`, with the player's own row at
// `ownRow` (1 when it is not in the list): the own row second, but never above the first row
// nor past the point where the last four rows fill the view.
int firstShownRow(int rows, int ownRow);

// After the n-th result of a quick challenge run: whether the run stops, and whether the vigor
// offer follows (only after at most three results without a level-up).
struct QuickStop {
  bool stop = false;
  bool offerVigor = false;
};
QuickStop quickStop(int results, int challengesLeft, bool levelledUp);

// The arena's battle gold and prestige when a reply carries none.
std::int64_t getPVPPrestige(bool won);

}  // namespace arena_rules

}  // namespace app
