/*
 * Stores the player's treasures by unique id and derives their values, the counts of spare copies
 * and the hints about better ones to wear. Changing or levelling a treasure works on the selection
 * that the team formation data holds, and a change is written both to the treasure's position and
 * to the pet's slot, which have to agree. Static data such as quality, type and growth is read
 * from the config through each record's treasure_id. The rob tasks and the protection countdown
 * live in the same state.
 */
#include "app/records/DataCenter/TreasureData.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/TeamFormationData.h"

#include <algorithm>
#include <set>

namespace app {

namespace {

// Views the message as its record part, so the assignments below copy just that part.
const TreasureRecord& recordOf(const ProtoTreasure& entry) { return entry; }

}  // namespace

// Inserts or overwrites, while setData changes a treasure only if it is already held; both ignore
// a message without an id.
void TreasureData::addTreasure(const ProtoTreasure& entry) {
  if (!entry.id) return;
  state_.data[*entry.id] = recordOf(entry);
}

void TreasureData::setData(const ProtoTreasure& entry) {
  if (!entry.id) return;
  if (TreasureRecord* record = getItem(*entry.id)) *record = recordOf(entry);
}

void TreasureData::removeTreasure(const std::vector<std::int64_t>& ids) {
  // Erasing an id that is not held does nothing, so duplicates in the list are harmless.
  for (std::int64_t id : ids) state_.data.erase(id);
}

const TreasureRecord* TreasureData::getItem(std::int64_t uniqueId) const {
  auto it = state_.data.find(uniqueId);
  return it == state_.data.end() ? nullptr : &it->second;
}

TreasureRecord* TreasureData::getItem(std::int64_t uniqueId) {
  auto it = state_.data.find(uniqueId);
  return it == state_.data.end() ? nullptr : &it->second;
}

bool TreasureData::isWear(std::int64_t uniqueId) const {
  const TreasureRecord* record = getItem(uniqueId);
  // Position 0 means not worn; any other value is the formation place of the pet that wears it.
  return record && record->position != 0;
}

bool TreasureData::isImproved(const TreasureRecord& record) {
  return record.level > 1 || record.exp > 0 || record.refine_level > 0;
}

bool TreasureData::setUplevelTreasure(int level, std::int64_t exp) {
  auto [record, id] = model_.teamFormationData().getCurSeleTreasure();
  if (!record) return false;
  TreasureRecord* held = getItem(id);
  // Compared before the new level is stored, since afterwards the two would always be equal.
  bool rose = level > held->level;
  held->exp = exp;
  held->level = level;
  return rose;
}

void TreasureData::OnChangeTreasure() {
  TeamFormationData& team = model_.teamFormationData();
  auto [worn, wornId] = team.getCurSeleTreasure();
  // The old treasure is released before the chosen one is placed. In the other order, choosing the
  // treasure already worn would end with its position at 0.
  if (worn) getItem(wornId)->position = 0;
  if (state_.curChangeTreasureID != 0)
    if (TreasureRecord* chosen = getItem(state_.curChangeTreasureID)) chosen->position = team.nCurSelePet;
  // The slot takes the chosen id even when it is 0, which empties it; nCurSeleTreasure picks the
  // attack (1) or defence (2) place.
  if (TFData* slot = team.getData(team.nCurSelePet)) {
    if (team.nCurSeleTreasure == 1) slot->atk_treasure_unique_id = state_.curChangeTreasureID;
    else if (team.nCurSeleTreasure == 2) slot->def_treasure_unique_id = state_.curChangeTreasureID;
  }
}

// Total exp put into a treasure: the base exp of its row, its current exp, and the
// st_treasure_uplevel exp of its quality for every level from 1 up to and including its own. At
// level 3 with base 10, current 5 and steps 20, 30 and 40 that gives 105.
double TreasureData::getdataExp(std::int64_t uniqueId) const {
  const TreasureRecord* record = getItem(uniqueId);
  if (!record) return 0;
  const ConfigData& config = model_.config();
  Row row = config.row("st_treasure", record->treasure_id);
  double exp = row.num("exp") + static_cast<double>(record->exp);
  auto quality = row.integer("quality");
  for (int i = 1; i <= record->level; ++i) exp += config.GetDoubleArray("st_treasure_uplevel", i, quality).num("exp");
  return exp;
}

double TreasureData::shownValue(std::int64_t uniqueId, const char* base, const char* growth, bool refine) const {
  const TreasureRecord* record = getItem(uniqueId);
  if (!record) return 0;
  Row row = model_.config().row("st_treasure", record->treasure_id);
  int level = refine ? record->refine_level : record->level;
  // The base value belongs to level 1, so growth counts from there: base 100 and growth 10 at
  // level 5 give 100 + 4 * 10 = 140.
  return row.num(base) + (level - 1) * row.num(growth);
}

double TreasureData::getAttack(std::int64_t uniqueId) const {
  return shownValue(uniqueId, "attr_value_1", "attr_up_1", false);
}
double TreasureData::getGrowth(std::int64_t uniqueId) const {
  // The second attribute is shown as a tenth of the table's figure, so 125 becomes 12.5.
  return shownValue(uniqueId, "attr_value_2", "attr_up_2", false) / 10;
}
double TreasureData::getRefineAttack(std::int64_t uniqueId) const {
  return shownValue(uniqueId, "refine_attr_value_1", "refine_attr_up_1", true);
}
double TreasureData::getRefineGrowth(std::int64_t uniqueId) const {
  return shownValue(uniqueId, "refine_attr_value_2", "refine_attr_up_2", true) / 10;
}

// Counts the spare copies of a treasure: not worn, never improved, and not the excluded one. A
// single point of exp already takes a copy out of the count.
int TreasureData::getTreasureNumber(std::int64_t staticId, std::int64_t excludedUniqueId) const {
  int count = 0;
  for (const auto& [id, record] : state_.data)
    if (record.position == 0 && !isImproved(record) && record.treasure_id == staticId && id != excludedUniqueId)
      ++count;
  return count;
}

int TreasureData::getTreasureAllNumber(std::int64_t staticId) const {
  return static_cast<int>(std::count_if(state_.data.begin(), state_.data.end(),
                                        [&](const auto& entry) { return entry.second.treasure_id == staticId; }));
}

bool TreasureData::isHaveCanWearTreasure(int kind) const {
  for (const auto& [id, record] : state_.data)
    if (record.position == 0 && model_.config().row("st_treasure", record.treasure_id).integer("type") == kind)
      return true;
  return false;
}

// Tells whether a free treasure of this kind would improve the slot. With nothing worn, any free
// one does; otherwise the answer depends on quality and on the treasures that the pet has a bond
// with.
bool TreasureData::isHaveCanWearTreasureEx(int kind, const TFData& slot) const {
  const ConfigData& config = model_.config();
  std::int64_t currentId = kind == 1 ? slot.atk_treasure_unique_id : slot.def_treasure_unique_id;
  const TreasureRecord* current = currentId ? getItem(currentId) : nullptr;
  if (!current) return isHaveCanWearTreasure(kind);
  auto qualityOf = [&](std::int64_t staticId) { return config.row("st_treasure", staticId).num("quality"); };
  const double currentQuality = qualityOf(current->treasure_id);

  // Holds static ids, so two free copies of one treasure appear twice, which does not matter to
  // the any_of tests.
  std::vector<std::int64_t> freeIds;
  for (const auto& [id, record] : state_.data)
    if (record.position == 0 && config.row("st_treasure", record.treasure_id).integer("type") == kind)
      freeIds.push_back(record.treasure_id);
  auto freeHigher = [&] {
    return std::any_of(freeIds.begin(), freeIds.end(), [&](std::int64_t s) { return qualityOf(s) > currentQuality; });
  };

  std::set<std::int64_t> bond;
  const HeroData* pet = model_.dyHero().getHero(slot.hero_unique_id);
  auto group = pet ? config.row("st_hero", pet->id).integer("combination_id") : 0;
  if (group != 0) {
    for (const Row& row : config.list("st_hero_combinationArray", group)) {
      auto target = row.integer("condition1");
      // Rows of type 5 name a treasure in condition1; those of the other kind are left out because
      // they could not go into this place.
      if (row.integer("type") == 5 && config.row("st_treasure", target).integer("type") == kind) bond.insert(target);
    }
  }
  if (bond.empty()) return freeHigher();
  auto isBond = [&](std::int64_t s) { return bond.count(s) > 0; };
  if (isBond(current->treasure_id)) {
    // The pet already has its bond: only a better bond treasure helps.
    return std::any_of(freeIds.begin(), freeIds.end(),
                       [&](std::int64_t s) { return isBond(s) && qualityOf(s) > currentQuality; });
  }
  // The worn treasure is no bond, so a free bond treasure helps even at a lower quality: with
  // quality 4 worn, a bond treasure of quality 3 still answers true.
  return freeHigher() || std::any_of(freeIds.begin(), freeIds.end(), isBond);
}

ProtectionState TreasureData::getCaoTime() const {
  std::int64_t remaining = state_.protect_finish_timestamp - model_.services().now();
  // The finish second itself already counts as unprotected, because the remaining time must be
  // above 0.
  if (remaining > 0) return {true, model_.services().countdown(remaining)};
  return {false, "00:00:00"};
}

void TreasureData::addTaskNumber(int condition, std::int64_t number) {
  // Taken by reference so that the stored tasks advance; every task with this condition gets the
  // number, not just the first.
  for (RobTaskEntry& task : state_.RewardList)
    if (model_.config().row("st_treasure_reward", task.config_id).integer("condition") == condition)
      task.current_num += number;
}

void TreasureData::OnTreasureCombine(std::int64_t staticId) {
  auto type = model_.config().row("st_treasure", staticId).integer("quality") - 1;
  // Only qualities 3 to 5 advance a task, as conditions 2 to 4: combining a treasure of quality 4
  // adds one to the tasks with condition 3.
  if (type > 1 && type <= 4) addTaskNumber(static_cast<int>(type));
}

bool TreasureData::isCanGetTreasureReward() const {
  for (const RobTaskEntry& task : state_.RewardList) {
    Row row = model_.config().row("st_treasure_reward", task.config_id);
    // A task whose config row is missing is passed over and cannot make the reward available.
    if (row && task.current_num >= row.num("condition_value")) return true;
  }
  return false;
}

void TreasureData::setRobTreasureData(std::int64_t staticId, double scrollY) {
  state_.curRobTreasureID = staticId;
  state_.curRobTreasureBoxY = scrollY;
}

std::pair<std::int64_t, double> TreasureData::getRobTreasureData() const {
  return {state_.curRobTreasureID, state_.curRobTreasureBoxY};
}

}  // namespace app
