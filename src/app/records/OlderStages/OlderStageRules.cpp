/*
 * Turns config rows and the player's stage records into plain answers a screen can draw: open
 * gates per weekday, scroll and grid positions, gold tiers, chest and button states. Nothing is
 * kept between calls, and the two table readers return an empty result when their table does not
 * load. infoButtons and sweepRefusal both apply the three-star condition, one to brighten the
 * sweep and one to refuse it, so the two thresholds have to change together.
 */
#include "app/records/OlderStages/OlderStageRules.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/Tollgate/DyTollgate.h"

#include <algorithm>
#include <cmath>

namespace app::older_stages {

WeekPlan buildWeekPlan(const ConfigData& config) {
  WeekPlan plan;
  const auto table = config.load("st_limit_gate");
  if (!table) return plan;
  // Days are the outer loop, so typesOfDay keeps row order within a day and daysOfType lists its
  // days in ascending order. Each gold row is read again on every pass with the same result; with
  // several gold rows the last one wins.
  for (int day = 1; day <= 7; ++day) {
    for (std::uint32_t i = 0; i < table->rowCount(); ++i) {
      const Row row(table.get(), i);
      const int type = row.whole("gate_type");
      if (type == kGoldGate) plan.goldStage = row.whole("tollgate_id1");
      if (type < kFirstCareerGate || type > kLastCareerGate) continue;
      // The shift binds tighter than the &, so this tests bit day - 1: a mask of 5 (binary 101)
      // opens the gate on days 1 and 3.
      if ((row.integer("open_time") >> (day - 1) & 1) == 0) continue;
      plan.typesOfDay[day].push_back(type);
      plan.daysOfType[type].push_back(day);
    }
  }
  return plan;
}

float listOffsetFor(int index, int count, float innerWidth, float viewWidth, int leftSlot) {
  if (count <= 0) return 0;
  const float cell = innerWidth / static_cast<float>(count);
  // With 10 entries in a width of 1000 and leftSlot 1, entry 5 wants -300. In a view of 400 the
  // lowest offset is -600, so entry 10, which wants -800, stops there.
  const float wanted = -static_cast<float>(std::max(0, index - 1 - leftSlot)) * cell;
  // The inner min keeps the bound at 0 when the content is narrower than the view, so a short list
  // stays at the left edge.
  return std::max(wanted, std::min(0.0f, -(innerWidth - viewWidth)));
}

GridPlace gridPlace(int i, int columns, float cell, float innerHeight) {
  // The column counts from 0 but the row from 1, and y falls as rows go down. With 4 columns, cell
  // 100 and inner height 300, entry 5 is column 0, row 2, centred at (50, 150). columns must not
  // be 0.
  const int column = (i - 1) % columns;
  const int row = (i + columns - 1) / columns;
  return {cell / 2 + static_cast<float>(column) * cell, innerHeight + cell / 2 - static_cast<float>(row) * cell};
}

float innerHeightFor(int rows, float rowHeight, float viewHeight) {
  return std::max(viewHeight, static_cast<float>(rows) * rowHeight);
}

std::vector<GoldTier> goldTiers(const ConfigData& config, std::int64_t dayHurt, std::int64_t claimedMask) {
  std::vector<GoldTier> tiers;
  const auto table = config.load("st_gold_reward");
  if (!table) return tiers;
  for (std::uint32_t i = 0; i < table->rowCount(); ++i) {
    const Row row(table.get(), i);
    GoldTier tier{row.integer("hurt"), row.integer("gold_number"), row.integer("mark")};
    // mark is tested as a bit of the claimed mask, so each tier's claim is tracked by its own bits
    // and not by its position in the sorted list.
    tier.claimed = (claimedMask & tier.mark) != 0;
    tier.claimable = !tier.claimed && dayHurt >= tier.hurt;
    tiers.push_back(tier);
  }
  std::stable_sort(tiers.begin(), tiers.end(), [](const GoldTier& a, const GoldTier& b) { return a.hurt < b.hurt; });
  return tiers;
}

LairChest lairChest(const DyTollgate& tollgate, int lair) {
  if (!tollgate.hasWinLair(lair)) return LairChest::None;
  return tollgate.getLegendReward(lair) ? LairChest::Claimed : LairChest::Claimable;
}

int highestOpenLair(const DyTollgate& tollgate, const std::vector<int>& lairs) {
  int highest = 1;
  // A locked lair does not end the search: if only the first and third can be entered, the answer
  // is 3.
  for (std::size_t i = 0; i < lairs.size(); ++i)
    if (tollgate.canEnterLair(lairs[i])) highest = static_cast<int>(i) + 1;
  return highest;
}

InfoButtons infoButtons(const DyTollgate& tollgate, const ConfigData& config, int stage) {
  InfoButtons buttons;
  buttons.sweepBright = tollgate.getTollgateStarNum(stage) >= 3;
  if (tollgate.isHideTollgate(stage)) {
    buttons.hidden = true;
    buttons.sweepTenShown = false;
    if (tollgate.isLastInLair(stage)) {
      // Each reset grants the whole allowance again: with a constant of 3 and one reset, 6 tries
      // are allowed, and 4 used leave 2.
      const auto allowed = (tollgate.getTollgateResetTimes(stage) + 1) * config.constNumber("max_elite_times");
      buttons.showsTries = true;
      buttons.triesLeft = static_cast<int>(allowed) - tollgate.getTollgateTimes(stage);
      buttons.playEnabled = buttons.triesLeft > 0;
      buttons.resetShown = !buttons.playEnabled;
    }
  } else if (tollgate.isLegendTollgate(stage)) {
    buttons.sweepOneShown = false;
    buttons.sweepTenShown = false;
  }
  return buttons;
}

SweepRefusal sweepRefusal(const DyTollgate& tollgate, int stage, int runs, int playerLevel) {
  // The order decides which reason is reported when several apply: level, then stars, then the
  // record's own check. The level condition concerns a request of exactly 10 runs.
  if (runs == 10 && playerLevel < Define::Function_Open_Level::MopupTen) return SweepRefusal::TenNeedsLevel;
  if (tollgate.getTollgateStarNum(stage) < 3) return SweepRefusal::NeedsThreeStars;
  switch (tollgate.checkTollage(stage, runs)) {
    case DyTollgate::TollageCheck::Ok: return SweepRefusal::Ok;
    case DyTollgate::TollageCheck::NotEnoughEnergy: return SweepRefusal::NotEnoughEnergy;
    case DyTollgate::TollageCheck::LegendLimit: return SweepRefusal::LegendLimit;
    case DyTollgate::TollageCheck::NoStage: break;
  }
  return SweepRefusal::NoStage;
}

}  // namespace app::older_stages
