/*
 * Works out the growth limits, previews the attribute value of the selected equipment at its
 * current, next or previous step, and finds which rank-up materials the battle team still needs.
 * The previews take the entry and its type from the formation's cursors, read the matching table
 * row and pass its numbers to getActualEquipAttr. The material questions share forEachNeed, which
 * hands each matching amount to a visitor.
 */
#include "app/records/DataCenter/TeamGrowthCaps.h"

#include "app/records/DataCenter/AttrFormulas.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamFormationData.h"

#include <algorithm>

namespace app {

std::pair<int, int> TeamGrowthCaps::getStrengtheMAX() const {
  // The enhance cap is twice the player level until it meets the absolute cap: level 60 gives 120,
  // level 100 and above give 200.
  return {std::min(2 * model_.roleData().player_info().level, kAbsoluteLevelCap), kAbsoluteLevelCap};
}

const EquipEntry* TeamGrowthCaps::selected() const { return model_.teamFormationData().getCurSeleEquip(); }

int TeamGrowthCaps::selectedType() const { return model_.teamFormationData().nCurSeleEquip; }

TeamGrowthCaps::Preview TeamGrowthCaps::getEquipGradeAttr(int grade, int equipType, int level) const {
  Row row = model_.config().GetDoubleArray("st_equip_upgrade", equipType, grade);
  return {getActualEquipAttr(row.num("attr_value_1"), row.num("attr_up_1"), level),
          row.whole("attr_id_1")};
}

TeamGrowthCaps::Preview TeamGrowthCaps::getCurEquipGradeAttr() const {
  const EquipEntry* e = selected();
  return e ? getEquipGradeAttr(e->grade, selectedType(), e->level) : Preview{};
}

// At the grade cap the next preview equals the current one, as 17 + 1 is held at 17.
TeamGrowthCaps::Preview TeamGrowthCaps::getNextEquipGradeAttr() const {
  const EquipEntry* e = selected();
  return e ? getEquipGradeAttr(std::min(e->grade + 1, kGradeCap), selectedType(), e->level) : Preview{};
}

TeamGrowthCaps::Preview TeamGrowthCaps::getFrontEquipGradeAttr() const {
  const EquipEntry* e = selected();
  return e ? getEquipGradeAttr(e->grade - 1, selectedType(), e->level) : Preview{};
}

TeamGrowthCaps::Preview TeamGrowthCaps::getNextEquipQHAttr() const {
  const EquipEntry* e = selected();
  return e ? getEquipGradeAttr(e->grade, selectedType(), std::min(e->level + 1, kAbsoluteLevelCap)) : Preview{};
}

TeamGrowthCaps::Preview TeamGrowthCaps::getEquipWakeupAttr(int wakeupLevel, int equipType, int level) const {
  Row row = model_.config().GetDoubleArray("st_equip_wakeup", equipType, wakeupLevel);
  // Types 1 to 3 map to the attribute of the same number and higher types share attribute 3, so
  // type 4 previews HP.
  int index = std::min(equipType, 3);
  double sum = 0;
  for (int i = 1; i <= 3; ++i) {
    std::string n = std::to_string(i);
    // Only columns of the wanted attribute count; if two of them carry it, their values add up.
    if (row.integer("attr_id_" + n) == index) sum += row.num("attr_value_" + n);
  }
  (void)level;  // the wakeup value does not grow with the enhance level
  return {getActualEquipAttr(sum, 0, 1), index};
}

TeamGrowthCaps::Preview TeamGrowthCaps::getCurEquipWakeupAttr() const {
  const EquipEntry* e = selected();
  return e ? getEquipWakeupAttr(e->wakeup_level, selectedType(), e->level) : Preview{};
}

TeamGrowthCaps::Preview TeamGrowthCaps::getNextEquipWakeupAttr() const {
  const EquipEntry* e = selected();
  return e ? getEquipWakeupAttr(std::min(e->wakeup_level + 1, kWakeupCap), selectedType(), e->level) : Preview{};
}

TeamGrowthCaps::Preview TeamGrowthCaps::getFrontEquipWakeupAttr() const {
  const EquipEntry* e = selected();
  return e ? getEquipWakeupAttr(e->wakeup_level - 1, selectedType(), e->level) : Preview{};
}

// Reads the equipment type from the aptitude band of the material: 250 falls in the second band
// and gives 2. From 500 on the result is 0, which forEachNeed takes as fitting every type.
int TeamGrowthCaps::getEquipType(std::int64_t itemId) const {
  double aptitude = model_.config().row("st_prop", itemId).num("aptitude");
  if (aptitude < 200) return 1;
  if (aptitude < 300) return 2;
  if (aptitude < 400) return 3;
  if (aptitude < 500) return 4;
  return 0;
}

template <typename Visit>
void TeamGrowthCaps::forEachNeed(std::int64_t itemId, Visit visit) const {
  // Id 0 would match material columns that name no item, so it is turned away first.
  if (itemId == 0) return;
  int type = getEquipType(itemId);
  const ConfigData& config = model_.config();
  for (const auto& [position, slot] : model_.teamFormationData().data) {
    if (position > TeamFormationData::kBattleSlots) continue;
    for (const EquipEntry& entry : slot.equip_info) {
      // An entry at the grade cap has no next grade to pay for, so it needs nothing more.
      if ((type != 0 && entry.equip_type != type) || entry.grade >= kGradeCap) continue;
      Row next = config.GetDoubleArray("st_equip_upgrade", entry.equip_type, entry.grade + 1);
      for (int i = 1; i <= 5; ++i) {
        std::string n = std::to_string(i);
        // The visitor runs only for columns naming this item, and its false ends the whole walk,
        // not just this row.
        if (next.integer("material_id_" + n) == itemId && !visit(next.num("material_num_" + n))) return;
      }
    }
  }
}

bool TeamGrowthCaps::isNeedMaterial(std::int64_t itemId) const {
  bool needed = false;
  // One match settles the answer, so the visitor stops the walk at once.
  forEachNeed(itemId, [&](double) { needed = true; return false; });
  return needed;
}

double TeamGrowthCaps::NeedMaterialNumber(std::int64_t itemId) const {
  double sum = 0;
  // Covers one grade step per entry: two entries asking for 10 and 15 give 25, whatever the bag
  // already holds.
  forEachNeed(itemId, [&](double number) { sum += number; return true; });
  return sum;
}

}  // namespace app
