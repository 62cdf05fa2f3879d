/*
 * Turns the table row of the level after the current one into a Step and judges whether it can be
 * paid. The track given at construction selects the table, the cap, the level field and the item
 * kind counted in the bag. check(entry) builds a new step on each call and hands it, with the
 * player's gold, to the static check, which works on plain values. The percentage and talent
 * methods read the awakening table whichever track is set.
 */
#include "app/records/Strengthen/EquipStepRules.h"

#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/ServerRecords.h"

#include <algorithm>
#include <string>

namespace app {

namespace {
constexpr const char* kRankUpTable = "st_equip_upgrade";
constexpr const char* kAwakenTable = "st_equip_wakeup";
constexpr int kRankUpPlaces = 4;
constexpr int kAwakenPlaces = 2;

std::string column(const char* stem, int place) { return stem + std::to_string(place); }
int percentPlace(int equipType) { return equipType == 1 ? 3 : 2; }
}  // namespace

bool EquipStepRules::Step::materialsHeld() const {
  // An empty list passes, so a step that names no material depends on gold alone.
  return std::all_of(materials.begin(), materials.end(), [](const Material& m) { return m.held >= m.need; });
}

int EquipStepRules::levelOf(const EquipEntry& entry) const {
  return track_ == Track::RankUp ? entry.grade : entry.wakeup_level;
}

EquipStepRules::Step EquipStepRules::nextStep(const EquipEntry& entry) const {
  Step step;
  const int next = levelOf(entry) + 1;
  // Returns before the lookup, so no row above the cap is requested. The step keeps a gold of 0,
  // which is why the static check must test atCap before the price.
  if (next > cap()) {
    step.atCap = true;
    return step;
  }
  const bool rankUp = track_ == Track::RankUp;
  const Row row = model_.config().GetDoubleArray(rankUp ? kRankUpTable : kAwakenTable, entry.equip_type, next);
  step.gold = row.integer("need_money");
  const auto kind = rankUp ? Define::Item_Type::EQUIP_UP : Define::Item_Type::ITEM;
  for (int place = 1; place <= (rankUp ? kRankUpPlaces : kAwakenPlaces); ++place) {
    const std::int64_t id = row.integer(column("material_id_", place));
    // An empty column is skipped without renumbering: materials in columns 1 and 3 keep places 1
    // and 3.
    if (id == 0) continue;
    step.materials.push_back({place, id, row.integer(column("material_num_", place)), model_.bagData().itemNum(id, kind)});
  }
  return step;
}

EquipStepRules::Verdict EquipStepRules::check(bool atCap, const Step& step, std::int64_t gold) {
  if (atCap) return Verdict::AtCap;
  if (step.gold == 0) return Verdict::NothingToPay;
  if (step.gold > gold) return Verdict::GoldShort;
  if (!step.materialsHeld()) return Verdict::MaterialShort;
  return Verdict::Allowed;
}

EquipStepRules::Verdict EquipStepRules::check(const EquipEntry& entry) const {
  return check(levelOf(entry) >= cap(), nextStep(entry), model_.roleData().player_info().gold);
}

EquipStepRules::Percent EquipStepRules::awakenPercentAt(const EquipEntry& entry, int level) const {
  const Row row = model_.config().GetDoubleArray(kAwakenTable, entry.equip_type, level);
  const int place = percentPlace(entry.equip_type);
  // The last field stays 0 here; awakenPercent() puts two of these results together to fill it.
  return {row.whole(column("attr_id_", place)), row.num(column("attr_value_", place)), 0};
}

std::optional<EquipStepRules::Percent> EquipStepRules::awakenPercent(const EquipEntry& entry) const {
  const int level = entry.wakeup_level;
  // The row of level + 1 is read below, so the cap itself is excluded: level 14 compares rows 14
  // and 15, while 3 and 15 give nothing.
  if (level < kPercentFromLevel || level >= kWakeupCap) return std::nullopt;
  const Percent now = awakenPercentAt(entry, level);
  const Percent next = awakenPercentAt(entry, level + 1);
  // The line is named after the attribute the next level brings.
  return Percent{next.attrId, now.now, next.now};
}

double EquipStepRules::talentDamage(int equipType, int level) const {
  return model_.config().GetDoubleArray(kAwakenTable, equipType, level).num("attr_value_1");
}

}  // namespace app
