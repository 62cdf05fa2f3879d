#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

class ConfigData;

// The world boss's rules that its scene and rank popup apply to the server's numbers.
namespace world_boss_rules {

// The damage board's number among the live boards.
inline constexpr int kDamageBoard = 110;
// Fights a player has on one boss.
inline constexpr int kFights = 3;

// One reward band of the damage board (`st_rank` class 110): places `best` to `worst`, the
// numbers of the first two entries of `st_reward` list `rewardId` (0 when missing), and
// whether it is listed among the tiers.
struct Band {
  int best = 0;
  int worst = 0;
  std::int64_t rewardId = 0;
  std::int64_t first = 0;
  std::int64_t second = 0;
  bool shown = false;
};

// Every class-110 row, shown or not, in table order (best band first).
std::vector<Band> bands(const ConfigData& config);

// The player's own band and the band to reach, as indices into the bands: unranked (0) or
// beyond the last band has no current band and targets the last; the first band is its own
// target; band k > 0 targets band k - 1. No bands: neither.
struct Standing {
  std::optional<std::size_t> current;
  std::optional<std::size_t> target;
};
Standing standingOf(const std::vector<Band>& bands, int rank);

// "HH:MM:SS" of a remaining time, hours not wrapped at 24; nothing left shows zeros.
std::string clock(std::int64_t seconds);

// The HP bar: the current HP of a boss whose full HP is `totalHp` x 10000, in percent; the
// summoning bar: the value gathered of `needEnergy`, in percent. A zero total is an empty bar.
double hpPercent(std::int64_t currentHp, std::int64_t totalHp);
double conjurePercent(std::int64_t value, std::int64_t needEnergy);

// What a tap on the challenge button does: a cool-down refuses first, then fights used up; the
// fights are unknown before a reply with a boss up, and that tap is refused like no fights left
// (the server would refuse a resting boss anyway).
enum class Tap { Fight, Cooling, NoFightsLeft };
Tap onChallenge(bool coolingDown, std::optional<int> fightsUsed);

}  // namespace world_boss_rules

}  // namespace app
