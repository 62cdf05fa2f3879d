/*
 * Works out pet and team power, base attributes from config rows, and the joint enhance levels of
 * the selected formation slot. Two baselines live in the formation record, not here: the last team
 * power, and the master kind with its level. A baseline has to be stored before an upgrade, by
 * recordPower or setMasterData, so that getAscensionPower or masterLevelRose can compare against
 * it afterwards. A missing pet or slot yields a fallback number, not an error.
 */
#include "app/records/DataCenter/TeamPower.h"

#include "app/records/DataCenter/AttrFormulas.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TreasureData.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

namespace A = Define::Attr_Type;
using ST = Define::streng_type;
// Start of the minimum searches, and so the ceiling of the equipment one: a lowest level of 230 is
// reported as 200.
constexpr int kStartLow = 200;

// `known` tells a real level 0 from a type that equipment does not have; without it such a type
// would drag the minimum to 0.
int equipValue(const EquipEntry& e, ST type, bool* known) {
  *known = true;
  switch (type) {
    case ST::Equip_QH: return e.level;
    case ST::Equip_JX: return e.wakeup_level;
    case ST::Equip_SJ: return e.grade;
    default: *known = false; return 0;
  }
}

}  // namespace

// Level and breakthrough step come from the caller, not the pet's record, so values for a step not
// yet reached can be asked for too. Index 1 is attack, 2 defence and 3 hp; others give 0.
double TeamPower::getPetAttr(std::int64_t petId, int level, int breakupLevel, int index) const {
  const HeroData* pet = model_.dyHero().getHero(petId);
  if (!pet || index < 1 || index > 3) return 0;
  const ConfigData& config = model_.config();
  Row hero = config.row("st_hero", pet->id);
  // The breakthrough row depends on the step and on the hero's aptitude together.
  Row step = config.GetDoubleArray("st_hero_breakup", breakupLevel, hero.integer("aptitude"));
  static const char* kColumns[3][4] = {{"init_atk", "add_base_atk", "atk_growup", "add_atk_growup"},
                                       {"init_def", "add_base_def", "def_growup", "add_def_growup"},
                                       {"init_hp", "add_base_hp", "hp_growup", "add_hp_growup"}};
  const auto& c = kColumns[index - 1];
  return getPetActualAttr(hero.num(c[0]), step.num(c[1]), hero.num(c[2]), step.num(c[3]), level);
}

// Unlike a pet id, `ballId` is used directly as the config row key. Index 2, for example, reads
// `attr_value_2` and `attr_up_2`.
double TeamPower::getBallAttr(std::int64_t ballId, int level, int index) const {
  if (index < 1 || index > 3) return 0;
  Row ball = model_.config().row("st_morlball", ballId);
  std::string n = std::to_string(index);
  return getActualEquipAttr(ball.num("attr_value_" + n), ball.num("attr_up_" + n), level);
}

// Uses the attributes stored in the pet's record, so it does not go through getPetAttr.
double TeamPower::getPetPower(std::int64_t petId) const {
  const HeroData* pet = model_.dyHero().getHero(petId);
  if (!pet) return 0;
  return petPower(pet->attr, model_.config().row("st_hero", pet->id).num("aptitude"));
}

double TeamPower::getTeamPower() const {
  double sum = 0;
  // Positions past the battle slots add nothing, and a hero id of 0 marks an empty slot.
  for (const auto& [position, slot] : model_.teamFormationData().data)
    if (position <= TeamFormationData::kBattleSlots && slot.hero_unique_id != 0) sum += getPetPower(slot.hero_unique_id);
  return sum;
}

void TeamPower::recordPower() { model_.teamFormationData().curPower = getTeamPower(); }

// Reading the gain also moves the baseline: with 1000 recorded and 1250 now, it returns 250, and a
// second call without changes returns 0. A loss comes back negative.
double TeamPower::getAscensionPower() {
  double now = getTeamPower();
  double gain = now - model_.teamFormationData().curPower;
  model_.teamFormationData().curPower = now;
  return gain;
}

// The lowest piece decides, since a joint level counts only once every piece has reached it.
int TeamPower::getCurSeleEquipMinLv(ST type) const {
  const TFData* slot = model_.teamFormationData().getCurSelePet();
  if (!slot) return 1;
  int low = kStartLow;
  for (const EquipEntry& e : slot->equip_info) {
    bool known = false;
    int value = equipValue(e, type, &known);
    if (known) low = std::min(low, value);
  }
  return low;
}

int TeamPower::getCurSeleEquipMaxLv(ST type) const {
  const TFData* slot = model_.teamFormationData().getCurSelePet();
  if (!slot) return 0;
  int high = 0;
  for (const EquipEntry& e : slot->equip_info) {
    bool known = false;
    int value = equipValue(e, type, &known);
    if (known) high = std::max(high, value);
  }
  return high;
}

int TeamPower::getCurSeleBallMinLv(ST type) const {
  const TFData* slot = model_.teamFormationData().getCurSelePet();
  const TreasureData& treasures = model_.treasureData();
  const TreasureRecord* atk = slot && slot->atk_treasure_unique_id ? treasures.getItem(slot->atk_treasure_unique_id) : nullptr;
  const TreasureRecord* def = slot && slot->def_treasure_unique_id ? treasures.getItem(slot->def_treasure_unique_id) : nullptr;
  // Both treasures are needed for a joint level. The fallback 1 for Treasure_SJ still gives master
  // level 0, as 1 / 5 is 0.
  if (!atk || !def) return type == ST::Treasure_SJ ? 1 : 0;
  if (type == ST::Treasure_SJ) return std::min(atk->level, def->level);
  if (type == ST::Treasure_JL) return std::min(atk->refine_level, def->refine_level);
  return kStartLow;
}

// One treasure is enough here, unlike in the minimum. Any type but Treasure_SJ reads the refine
// level.
int TeamPower::getCurSeleBallMaxLv(ST type) const {
  const TFData* slot = model_.teamFormationData().getCurSelePet();
  if (!slot) return 0;
  const TreasureData& treasures = model_.treasureData();
  int high = 0;
  for (std::int64_t id : {slot->atk_treasure_unique_id, slot->def_treasure_unique_id}) {
    const TreasureRecord* t = id ? treasures.getItem(id) : nullptr;
    if (t) high = std::max(high, type == ST::Treasure_SJ ? t->level : t->refine_level);
  }
  return high;
}

int TeamPower::getMasterLv(Define::Master kind) const {
  using M = Define::Master;
  // Integer division rounds down: a lowest Equip_QH level of 37 gives 3, and treasure levels 12
  // and 7 give 7 / 5 = 1. Equip_SJ counts from grade 1, which gives 0.
  switch (kind) {
    case M::CUR_TYPE_QH: return getCurSeleEquipMinLv(ST::Equip_QH) / 10;
    case M::CUR_TYPE_SJ: return getCurSeleEquipMinLv(ST::Equip_SJ) - 1;
    case M::CUR_TYPE_JX: return getCurSeleEquipMinLv(ST::Equip_JX);
    case M::CUR_TYPE_SJ_BJ: return getCurSeleBallMinLv(ST::Treasure_SJ) / 5;
    case M::CUR_TYPE_JX_BJ: return getCurSeleBallMinLv(ST::Treasure_JL) / 2;
    default: return 0;
  }
}

void TeamPower::setMasterData(Define::Master kind) {
  TeamFormationData& team = model_.teamFormationData();
  team.MasterType = kind;
  team.curMasterLv = getMasterLv(kind);
}

void TeamPower::resetMasterData() {
  TeamFormationData& team = model_.teamFormationData();
  team.MasterType = Define::Master::NO;
  team.curMasterLv = 0;
}

// Compares with the slot selected now, so the selection must be the one setMasterData saw. A
// recorded 3 (level 39) is beaten at level 40, and the answer stays true until the record is set
// again or reset.
bool TeamPower::masterLevelRose() const {
  const TeamFormationData& team = model_.teamFormationData();
  return team.MasterType != Define::Master::NO && getMasterLv(team.MasterType) > team.curMasterLv;
}

}  // namespace app
