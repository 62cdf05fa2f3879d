/*
 * Answers whether runs of the older stage kinds may start and whether their red dots show. Try
 * counts are not stored per kind: they are summed on each call from the stage records, over the
 * legend chapter's lairs or the stages a gate row names. The red dot checks combine those sums
 * with the player's level, the table limits and the gold gate's figures. Nothing here changes a
 * record.
 */
#include "app/records/Tollgate/DyTollgate.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/RoleData.h"

#include "engine/base/Log.h"

// The legend, gold and career stages of the earlier daily screens. A gate type without its
// st_limit_gate row answers "nothing to do" after a log line instead of a made-up limit.

namespace app {

namespace {

constexpr int kGoldGate = 3;
constexpr int kFirstCareerGate = 4;
constexpr int kLastCareerGate = 10;

// Callers must test the returned row, which is empty when the table has no such gate.
Row limitGate(const ConfigData* config, int gateType) {
  const Row row = config != nullptr ? config->row("st_limit_gate", gateType) : Row{};
  if (!row) engine::logError("stage records: no st_limit_gate row of gate type " + std::to_string(gateType));
  return row;
}

}  // namespace

DyTollgate::TollageCheck DyTollgate::checkTollage(int stage, int runs) const {
  const Row row = config_ != nullptr ? config_->row("st_tollgate", stage) : Row{};
  if (!row) {
    engine::logError("stage records: energy check of unknown stage " + std::to_string(stage));
    return TollageCheck::NoStage;
  }
  // Without a bound player the energy counts as 0, so a stage that costs energy is refused.
  const std::int64_t energy = role_ != nullptr ? role_->player_info().energy : 0;
  if (energy < runs * row.integer("energy")) return TollageCheck::NotEnoughEnergy;
  if (isLegendTollgate(stage) && getLegendTimes() >= Legend_Times_Limit) return TollageCheck::LegendLimit;
  return TollageCheck::Ok;
}

std::vector<int> DyTollgate::getLegendLairs() const {
  const auto found = index().chapter_lairs.find(Legend_Chapter_Id);
  return found == index().chapter_lairs.end() ? std::vector<int>{} : found->second;
}

// The limit is shared, so tries add up over the chapter: 2 on one stage and 3 on another reach 5.
int DyTollgate::getLegendTimes() const {
  int times = 0;
  for (int lair : getLegendLairs()) {
    const auto stages = index().lair_tollgates.find(lair);
    if (stages == index().lair_tollgates.end()) continue;
    for (int stage : stages->second) times += getTollgateTimes(stage);
  }
  return times;
}

bool DyTollgate::getLegendReward(int lair) const {
  const auto stages = index().lair_tollgates.find(lair);
  if (stages == index().lair_tollgates.end() || stages->second.empty()) return false;
  // The claim mark of a lair sits on the record of its last stage; no record means not claimed.
  const auto record = tollgate_data.find(stages->second.back());
  return record != tollgate_data.end() && record->second.rewarded;
}

int DyTollgate::getDailyTollgateTimes(int gateType) const {
  const Row row = limitGate(config_, gateType);
  if (!row) return 0;
  int times = 0;
  // A column holding 0 names no stage and is skipped.
  for (const char* column : {"tollgate_id1", "tollgate_id2", "tollgate_id3", "tollgate_id4"})
    if (const auto stage = row.integer(column); stage != 0) times += getTollgateTimes(static_cast<int>(stage));
  return times;
}

int DyTollgate::getDailyTollgateMaxTimes(int gateType) const {
  const Row row = limitGate(config_, gateType);
  return row ? row.whole("max_times") : 0;
}

bool DyTollgate::canGetGoldReward() const {
  const auto table = config_ != nullptr ? config_->load("st_gold_reward") : nullptr;
  if (!table) return false;
  for (std::uint32_t i = 0; i < table->rowCount(); ++i) {
    const Row row(table.get(), i);
    // Each row owns a bit: with gold_gate_reward 5, marks 1 and 4 are claimed and mark 2 is not.
    const bool claimed = (gold_gate_reward & row.integer("mark")) != 0;
    // The damage must exceed the row's figure; equalling it is not enough.
    if (!claimed && gold_gate_hurt > row.integer("hurt")) return true;
  }
  return false;
}

bool DyTollgate::checkDailyRedPoint(int weekday) const {
  namespace open = Define::Function_Open_Level;
  const int level = playerLevel();
  if (level < open::DailyTollgate) return false;
  const auto table = config_ != nullptr ? config_->load("st_limit_gate") : nullptr;
  if (table)
    for (std::uint32_t i = 0; i < table->rowCount(); ++i) {
      const Row row(table.get(), i);
      const int type = row.whole("gate_type");
      const bool triesLeft = getDailyTollgateTimes(type) < row.integer("max_times");
      const bool career = type >= kFirstCareerGate && type <= kLastCareerGate;
      // Bit 0 is Monday, so open_time 5 opens Monday and Wednesday; weekday must be at least 1, or
      // the shift count turns negative.
      const bool openToday = (row.integer("open_time") >> (weekday - 1) & 1) != 0;
      if (career && level >= open::CareerTollgate && openToday && triesLeft) return true;
      if (type == kGoldGate && triesLeft) return true;
    }
  // An unclaimed gold reward lights the dot even when no tries are left.
  return canGetGoldReward();
}

bool DyTollgate::checkLegendRedPoint() const {
  return playerLevel() >= Define::Function_Open_Level::LegendTollgate && getLegendTimes() < Legend_Times_Limit;
}

}  // namespace app
