/*
 * Turns the overall badge level into a badge, a page, a progress figure and table rows by integer
 * arithmetic on kEachLevel. The functions keep no state: badgeLv is passed in, and st_badge and
 * st_reward supply costs, bonuses and rewards. currentBadge is the base for the progress tests,
 * while rowOf goes the other way, from a badge and its level to the st_badge key.
 */
#include "app/records/Badge/BadgeRules.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"

#include <algorithm>

namespace app::badge {

// A completed badge hands over at once: level 4 gives badge 1, level 5 gives badge 2, and level 80
// gives 17, which openingBadge caps to 16.
int currentBadge(int badgeLv) { return badgeLv / kEachLevel + 1; }

int openingBadge(int badgeLv) { return std::min(currentBadge(badgeLv), kBadgeMax); }

// Badge 8 gives 7 / 8 + 1 = 1 and badge 9 gives 2; the cap keeps badge 17 on page 2.
int pageOf(int badge) { return std::min((badge - 1) / kPerPage + 1, kPages); }

float progress(int badge, int badgeLv) {
  const int current = currentBadge(badgeLv);
  if (badge > current) return 0;
  if (badge < current) return 100;
  return static_cast<float>(badgeLv % kEachLevel) * 100.f / kEachLevel;
}

bool fullyActive(int badge, int badgeLv) { return badge < currentBadge(badgeLv); }

bool isOpen(int badge, int badgeLv) { return badgeLv >= (badge - 1) * kEachLevel; }

int rowOf(int badge, int level) { return (badge - 1) * kEachLevel + level; }

NextLevel nextLevel(const ConfigData& config, int badge, int badgeLv, std::int64_t owned) {
  NextLevel next;
  for (int level = 1; level <= kEachLevel; ++level) {
    const Row row = config.row("st_badge", rowOf(badge, level));
    // For badge 2 at badgeLv 7, rows 6 and 7 are passed over and row 8 is taken. If no row
    // qualifies, next keeps its defaults: no level, and state Full.
    if (!row || row.integer("level") <= badgeLv) continue;
    next.level = row.whole("level");
    next.owned = owned;
    next.needed = row.integer("material_num");
    next.state = owned >= next.needed ? UpState::CanUp : UpState::Short;
    break;
  }
  return next;
}

std::array<long long, 5> bonusTotals(const ConfigData& config, int badgeLv) {
  std::array<long long, 5> totals{};
  for (int level = 1; level <= badgeLv; ++level) {
    const Row row = config.row("st_badge", level);
    // The position found in kBonusTypes is also the index into totals, so both must keep the same
    // order and size; an attribute type outside the list adds nothing.
    const auto type = std::find(kBonusTypes.begin(), kBonusTypes.end(), row.whole("attr_id"));
    if (type != kBonusTypes.end()) totals[static_cast<std::size_t>(type - kBonusTypes.begin())] += row.integer("attr_value");
  }
  return totals;
}

std::vector<RewardInfo> levelReward(const ConfigData& config, int level, bool isBoy) {
  const Row row = config.row("st_badge", level);
  std::vector<RewardInfo> rewards;
  if (const std::int64_t reward = row.integer("reward"); reward != 0) {
    for (const Row& entry : config.list("st_reward", reward)) rewards.push_back(RewardInfo::fromTableRow(entry));
    return rewards;
  }
  if (const std::int64_t pet = row.integer(isBoy ? "male_hero_id" : "female_hero_id"); pet != 0)
    rewards.push_back({static_cast<int>(Define::Item_Type::PET), pet, 1});
  return rewards;
}

}  // namespace app::badge
