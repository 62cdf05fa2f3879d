#pragma once

#include "app/records/DataCenter/RewardInfo.h"

#include <array>
#include <optional>
#include <vector>

namespace app {

class ConfigData;

// The account-wide badge level: 80 steps in 16 badges of 5 levels; levels 1 to `badge_lv` are
// active. Overall level n is level (n − 1) mod 5 + 1 of badge (n − 1) / 5 + 1.
namespace badge {

inline constexpr int kBadgeMax = 16;
inline constexpr int kEachLevel = 5;
inline constexpr int kPerPage = 8;
inline constexpr int kPages = kBadgeMax / kPerPage;
inline constexpr std::array<int, 5> kBonusTypes{1, 2, 3, 5, 14};

// The badge holding the next level to activate (17 once all are active).
int currentBadge(int badgeLv);
// The badge the screen opens on, and the overview page holding a badge.
int openingBadge(int badgeLv);
int pageOf(int badge);
// The details bar of badge s: 0 after the current badge, full before it, the current badge's
// share of active levels on it.
float progress(int badge, int badgeLv);
bool fullyActive(int badge, int badgeLv);
// Every earlier badge is fully active.
bool isOpen(int badge, int badgeLv);
int rowOf(int badge, int level);  // overall level of a badge's level

// The level-up button: 1 can level up, 2 materials short, 3 all five levels active.
enum class UpState { CanUp = 1, Short = 2, Full = 3 };
struct NextLevel {
  std::optional<int> level;  // first level of the badge above badge_lv
  std::int64_t owned = 0;
  std::int64_t needed = 0;
  UpState state = UpState::Full;
};
NextLevel nextLevel(const ConfigData& config, int badge, int badgeLv, std::int64_t owned);

// The summed bonus of the active levels, in the order of kBonusTypes.
std::array<long long, 5> bonusTotals(const ConfigData& config, int badgeLv);

// What the level just reached gives: its reward list, else its pet by gender, else nothing.
std::vector<RewardInfo> levelReward(const ConfigData& config, int level, bool isBoy);

}  // namespace badge
}  // namespace app
