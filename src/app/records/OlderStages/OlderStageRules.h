#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace app {

class ConfigData;
class DyTollgate;

// The rules of the earlier daily, gold and legend stage screens that do not depend on a node:
// the week plan, list offsets and grid places, the gold tiers and the older stage dialog's
// button states. The screens draw what these answer.
namespace older_stages {

inline constexpr int kGoldGate = 3;
inline constexpr int kFirstCareerGate = 4;
inline constexpr int kLastCareerGate = 10;
inline constexpr int kLegendChestDiamonds = 400;

// Which career gate types open on which weekday (Monday 1 ... Sunday 7), from the weekday masks
// of st_limit_gate (bit d - 1 for weekday d), in the table's row order.
struct WeekPlan {
  std::map<int, std::vector<int>> typesOfDay;
  std::map<int, std::vector<int>> daysOfType;
  int goldStage = 0;  // tollgate_id1 of the gold row, 0 without one
};
WeekPlan buildWeekPlan(const ConfigData& config);
inline int careerOfGate(int gateType) { return gateType - 3; }

// The inner x that puts entry `index` (from 1) of a horizontal list at `leftSlot` places from
// the left edge (0 = at the edge), never scrolling past either end.
float listOffsetFor(int index, int count, float innerWidth, float viewWidth, int leftSlot);

// Centre of entry i (from 1) of a grid filled row by row from the top.
struct GridPlace {
  float x = 0, y = 0;
};
GridPlace gridPlace(int i, int columns, float cell, float innerHeight);
// Inner height of a list of `rows` rows of `rowHeight`, never below the view's height.
float innerHeightFor(int rows, float rowHeight, float viewHeight);

// The tiers of the gold stage, lowest threshold first.
struct GoldTier {
  std::int64_t hurt = 0;
  std::int64_t gold = 0;
  std::int64_t mark = 0;
  bool claimed = false;
  bool claimable = false;  // reached and not claimed
};
std::vector<GoldTier> goldTiers(const ConfigData& config, std::int64_t dayHurt, std::int64_t claimedMask);
// The gold an attempt's damage is worth, apart from the tiers: one gold per 20 points. The local
// server pays a quick challenge by the same rule.
inline constexpr std::int64_t kDamagePerGold = 20;
constexpr std::int64_t goldForHurt(std::int64_t hurt) { return hurt > 0 ? hurt / kDamagePerGold : 0; }

// A lair's chest on the legend strip.
enum class LairChest { None, Claimable, Claimed };
LairChest lairChest(const DyTollgate& tollgate, int lair);
// The last legend lair the player may enter, 1-based in the strip; 1 when none is.
int highestOpenLair(const DyTollgate& tollgate, const std::vector<int>& lairs);

// What the older stage dialog offers for its stage.
struct InfoButtons {
  bool sweepBright = false;  // three stars
  bool sweepOneShown = true;
  bool sweepTenShown = true;
  bool playEnabled = true;  // sweep once and challenge
  bool resetShown = false;
  bool hidden = false;
  bool showsTries = false;  // the hidden lair's last stage
  int triesLeft = 0;
};
InfoButtons infoButtons(const DyTollgate& tollgate, const ConfigData& config, int stage);

// Why a sweep of `runs` runs cannot be asked for; Ok when it can.
enum class SweepRefusal { Ok, TenNeedsLevel, NeedsThreeStars, NotEnoughEnergy, LegendLimit, NoStage };
SweepRefusal sweepRefusal(const DyTollgate& tollgate, int stage, int runs, int playerLevel);

}  // namespace older_stages
}  // namespace app
