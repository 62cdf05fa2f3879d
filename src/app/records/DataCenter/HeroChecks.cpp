/*
 * Answers questions about pets by combining the live model with config rows, changing neither. The
 * formation queries resolve each filled slot from a unique id to a static id before comparing. The
 * bond checks all pass through isActivationComPos, which branches on the bond's type and reads
 * partners, the slot's equipment and treasures, or the pet's own ball. The treasure hints go from
 * all pets to one pet and then to its refining cost.
 */
#include "app/records/DataCenter/HeroChecks.h"
#include "app/records/DataCenter/ConstInteger.h"

#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TreasureData.h"

#include <cmath>

namespace app {

namespace {

// Takes the place of the position in the pair isHaveFetter returns, so callers must not read that
// number as a slot.
constexpr int kBondFetterMark = 20;

// Zero columns are skipped: conditions 7, 0, 9, 0 give the list 7, 9.
std::vector<std::int64_t> conditions(const Row& bond) {
  std::vector<std::int64_t> ids;
  for (const char* column : {"condition1", "condition2", "condition3", "condition4"})
    if (auto id = bond.integer(column)) ids.push_back(id);
  return ids;
}

}  // namespace

// A null ball, or one at level 1 without wakeup or experience, counts as untouched.
bool HeroChecks::isImprovedBall(const MorlballInfo* ball) {
  return ball && (ball->level > 1 || ball->wakeup_level > 0 || ball->exp > 0);
}

// Leaves out the pet's own level and experience, which isImproved adds on top.
bool HeroChecks::isImprovedNotLevel(const HeroData& pet) {
  const CultivateInfo* c = pet.cultivate_info ? &*pet.cultivate_info : nullptr;
  return pet.breakup_level > 0 || (c && (c->cultivate_level > 1 || c->cultivate_exp > 0)) ||
         isImprovedBall(pet.morlball_info ? &*pet.morlball_info : nullptr);
}

bool HeroChecks::isImproved(const HeroData& pet) { return pet.level > 1 || pet.exp > 0 || isImprovedNotLevel(pet); }

// Both bounds are inclusive. Slots with unique id 0 are empty and must be passed over before their
// static id is asked for.
std::pair<bool, int> HeroChecks::findSlot(int first, int last, std::int64_t staticId) const {
  const TeamFormationData& team = model_.teamFormationData();
  for (const auto& [position, slot] : team.data)
    if (position >= first && position <= last && slot.hero_unique_id != 0 && team.petStaticId(slot) == staticId)
      return {true, position};
  return {false, 0};
}

std::pair<bool, int> HeroChecks::isHaveTeam(std::int64_t staticId) const {
  return findSlot(1, TeamFormationData::kBattleSlots, staticId);
}

std::pair<bool, int> HeroChecks::isHaveBackup(std::int64_t staticId) const {
  return findSlot(TeamFormationData::kBattleSlots + 1, TeamFormationData::kAllSlots, staticId);
}

std::pair<bool, int> HeroChecks::isHaveTeamBall(std::int64_t ballId) const {
  const TeamFormationData& team = model_.teamFormationData();
  for (const auto& [position, slot] : team.data) {
    if (position > TeamFormationData::kBattleSlots || slot.hero_unique_id == 0) continue;
    if (model_.config().row("st_hero", team.petStaticId(slot)).integer("morlball_id") == ballId) return {true, position};
  }
  return {false, 0};
}

// Asks whether a pet in battle names staticId as a partner in a type 1 bond. It does not ask
// whether that bond is active.
std::pair<bool, int> HeroChecks::isHaveFetter(std::int64_t staticId) const {
  const TeamFormationData& team = model_.teamFormationData();
  const ConfigData& config = model_.config();
  for (const auto& [position, slot] : team.data) {
    if (position > TeamFormationData::kBattleSlots || slot.hero_unique_id == 0) continue;
    auto group = config.row("st_hero", team.petStaticId(slot)).integer("combination_id");
    if (group == 0) continue;
    for (const Row& bond : config.list("st_hero_combinationArray", group)) {
      if (bond.integer("type") != 1) continue;
      for (auto id : conditions(bond))
        if (id == staticId) return {true, kBondFetterMark};
    }
  }
  return {false, 0};
}

// Looks for a fighter whose partner is staticId and orders the two ids by the fighter's type. If
// fighter 10 has partner 20, asking for 20 gives main 10 and deputy 20 when fighter 10 is of type
// 1, otherwise main 20 and deputy 10.
HeroChecks::Fetter HeroChecks::isHaveFetterEx(std::int64_t staticId, std::optional<int> slotToSkip) const {
  const TeamFormationData& team = model_.teamFormationData();
  const ConfigData& config = model_.config();
  for (const auto& [position, slot] : team.data) {
    if (position > TeamFormationData::kBattleSlots || slot.hero_unique_id == 0) continue;
    if (slotToSkip && position == *slotToSkip) continue;
    std::int64_t own = team.petStaticId(slot);
    Row row = config.row("st_hero", own);
    // Zero is refused because it would match every hero whose partner_id is 0.
    if (row.integer("partner_id") != staticId || staticId == 0) continue;
    if (row.integer("type") == 1) return {true, own, staticId};
    return {true, staticId, own};
  }
  return {};
}

// Lists the group_seq of the bonds active at the pet's present position. An unknown pet or a hero
// without a bond group gives an empty list.
std::vector<std::int64_t> HeroChecks::getPetCombination(std::int64_t uniqueId) const {
  std::vector<std::int64_t> held;
  const HeroData* pet = model_.dyHero().getHero(uniqueId);
  if (!pet) return held;
  auto group = model_.config().row("st_hero", pet->id).integer("combination_id");
  if (group == 0) return held;
  for (const Row& bond : model_.config().list("st_hero_combinationArray", group))
    if (isActivationCom(*pet, bond)) held.push_back(bond.integer("group_seq"));
  return held;
}

bool HeroChecks::isActivationCom(const HeroData& pet, const Row& bond, std::int64_t leftOut) const {
  return isActivationComPos(pet, bond, pet.position, leftOut);
}

// Types 2 to 7 read what is worn at slotPosition, types 8 and 9 read the pet itself. Passing a
// slot other than the pet's own therefore tests the bond against that slot's gear.
bool HeroChecks::isActivationComPos(const HeroData& pet, const Row& bond, int slotPosition,
                                    std::int64_t leftOut) const {
  const TFData* slot = model_.teamFormationData().getData(slotPosition);
  auto type = bond.integer("type");
  double c1 = bond.num("condition1"), c2 = bond.num("condition2");
  // The first piece of equip type condition1 decides alone. A type 2 bond with conditions 3 and 20
  // needs the piece of equip type 3 to be at level 20 or more.
  auto equipField = [&](auto field) {
    for (const EquipEntry& e : slot->equip_info)
      if (e.equip_type == c1) return field(e) >= c2;
    return false;
  };
  auto treasureOf = [&](std::int64_t which) { return wornTreasure(slotPosition, which); };
  // equipField dereferences the slot unchecked, so this test must stay ahead of the switch.
  if (type >= 2 && type <= 7 && !slot) return false;
  switch (type) {
    case 1: return isActivationComPet(bond, leftOut);
    case 2: return equipField([](const EquipEntry& e) { return e.level; });
    case 3: return equipField([](const EquipEntry& e) { return e.grade; });
    case 4: return equipField([](const EquipEntry& e) { return e.wakeup_level; });
    // Here condition1 is a treasure id and either place may hold it; for types 6 and 7 condition1
    // is the place and condition2 the least level.
    case 5:
      for (int which : {1, 2})
        if (const TreasureRecord* t = treasureOf(which); t && t->treasure_id == bond.integer("condition1"))
          return true;
      return false;
    case 6:
    case 7: {
      const TreasureRecord* t = treasureOf(bond.integer("condition1"));
      return t && isActivationComBaoju(*t, bond);
    }
    case 8:
    case 9:
      if (!pet.morlball_info) return false;
      return (type == 8 ? pet.morlball_info->level : pet.morlball_info->wakeup_level) >= c1;
    default: return false;
  }
}

// With leftOut 0, every listed partner must be in the team. Otherwise that one id is excused, but
// one of the remaining partners or the group_id must also be in battle. With conditions 11 and 12
// and leftOut 11, pet 12 must be in the team, and 12 or the group_id in battle.
bool HeroChecks::isActivationComPet(const Row& bond, std::int64_t leftOut) const {
  const TeamFormationData& team = model_.teamFormationData();
  std::vector<std::int64_t> partners;
  for (auto id : conditions(bond)) {
    if (id == leftOut) continue;
    if (!team.isHavePetInTeam(id)) return false;
    partners.push_back(id);
  }
  if (leftOut == 0) return true;
  for (auto id : partners)
    if (team.isHavePetInBattle(id)) return true;
  return team.isHavePetInBattle(bond.integer("group_id"));
}

bool HeroChecks::isActivationComBaoju(const TreasureRecord& treasure, const Row& bond) {
  switch (bond.integer("type")) {
    case 5: return treasure.treasure_id == bond.integer("condition1");
    case 6: return treasure.level >= bond.num("condition2");
    case 7: return treasure.refine_level >= bond.num("condition2");
    default: return false;
  }
}

// The slot keeps unique ids, with 0 for an empty place. A kind other than 1 or 2 also ends as 0
// and gives null.
const TreasureRecord* HeroChecks::wornTreasure(int slotPosition, std::int64_t kind) const {
  const TFData* slot = model_.teamFormationData().getData(slotPosition);
  if (!slot) return nullptr;
  const std::int64_t id = kind == 1 ? slot->atk_treasure_unique_id : kind == 2 ? slot->def_treasure_unique_id : 0;
  return id ? model_.treasureData().getItem(id) : nullptr;
}

bool HeroChecks::isActivationComShown(const HeroData& pet, const Row& bond) const {
  if (!isActivationCom(pet, bond)) return false;
  const auto type = bond.integer("type");
  if (type != 6 && type != 7) return true;
  const TreasureRecord* worn = wornTreasure(pet.position, bond.integer("condition1"));
  return worn && worn->treasure_id >= bond.integer("condition3");
}

// A weighted sum is scaled by three factors and rounded down once at the end. HP 1000 and physics
// attack 100 give base 1800; a critical level of 5000 makes the rate 1.5 and the power 2700.
double HeroChecks::getHeroFightPower(const std::vector<double>& a, int level) {
  namespace A = Define::Attr_Type;
  // Kinds count from 1, and one beyond the array reads as 0, so a short array is accepted.
  auto at = [&](int type) { return type >= 1 && static_cast<std::size_t>(type) <= a.size() ? a[type - 1] : 0.0; };
  double base = at(A::HP) + 8 * at(A::PHYSICS_ATTACK) + 8 * at(A::MAGIC_ATTACK) + 16 * at(A::PHYSICS_DEFENSE) +
                16 * at(A::MAGIC_DEFENSE) + at(A::START_MP) * level;
  double rate = (10000 + at(A::CRITICAL_LEVEL) + at(A::MISS) + at(A::HIT) + at(A::BLOCK) + at(A::ATT21)) / 10000;
  double hurt = (100 + at(A::HURT_ADD) + at(A::HURT_REDUCE)) / 100;
  double skill = (500 + at(A::SUPER_SKILL_RATE)) / 500;
  return std::floor(base * rate * hurt * skill);
}

// The steps 2, 4 and 8 match those at which HeroData::upAdvance opens skills 2, 3 and 4; 0 means
// that no skill opens.
int HeroChecks::ActiveSkillIndex(int advance) {
  switch (advance) {
    case 2: return 2;
    case 4: return 3;
    case 8: return 4;
    default: return 0;
  }
}

bool HeroChecks::checkHeroCallRedPoint() const { return model_.bagData().hasCompundChip(Define::Chip_Type::HERO); }

// Scans the table because the search is by hero_id. The first match wins, and no match gives an
// empty Row that callers must test.
Row HeroChecks::findBaoju(std::int64_t staticId) const {
  const Table* table = model_.config().index("st_treasure").table();
  for (std::size_t r = 0; table && r < table->rowCount(); ++r)
    if (table->row(r).integer("hero_id") == staticId) return table->row(r);
  return {};
}

// A pet without a treasure is flagged when the bag holds the one made for it; a pet with one is
// flagged when it can be refined.
bool HeroChecks::checkOneHeroBaojuRedPoint(const HeroData& pet) const {
  if (pet.treasure_id == 0) {
    Row own = findBaoju(pet.id);
    return own && model_.bagData().itemNum(own.integer("config_id"), Define::Item_Type::TREASURE) >= 1;
  }
  return checkOneHeroBaojuRefineRedPoint(pet);
}

bool HeroChecks::checkOneHeroBaojuRefineRedPoint(const HeroData& pet) const {
  if (model_.roleData().player_info().level < Define::Function_Open_Level::BaoJuUp) return false;
  if (pet.treasure_id == 0 || pet.treasure_refine_level >= Define::Hero_baoju_Max_refine_level) return false;
  // The row of the current refine level holds the cost of the next step, so the maximum level has
  // to be turned away first.
  Row row = model_.config().row("st_treasure_refine", pet.treasure_refine_level);
  if (!row) return false;
  const BagData& bag = model_.bagData();
  std::int64_t stone = constInteger(model_.config(), "refine_stone_id").value_or(0);
  if (bag.itemNum(stone, Define::Item_Type::ITEM) < row.num("need_stone")) return false;
  double copies = row.num("need_treasure");
  // A need of 0 copies passes on the stones alone.
  return copies == 0 || bag.itemNum(pet.treasure_id, Define::Item_Type::TREASURE) >= copies;
}

bool HeroChecks::checkHeroBaojuRedPoint() const {
  for (const auto& [id, pet] : model_.dyHero().heroes())
    if (checkOneHeroBaojuRedPoint(pet)) return true;
  return false;
}

// With n the growth value is multiplied by the level, so growth 5 at level 4 formats 20. Without n
// the fixed attribute is shown and level is ignored.
std::string HeroChecks::getBaojuEnhanceString(std::int64_t treasureId, std::optional<int> n, int level) const {
  Row row = model_.config().row("st_treasure", treasureId);
  int type = 0;
  double value = 0;
  if (n) {
    std::string i = std::to_string(*n);
    type = row.whole("grow_attr_type" + i);
    value = row.num("grow_attr_value" + i) * level;
  } else {
    type = row.whole("attr_type");
    value = row.num("attr_value");
  }
  // A temporary Attr is filled just so that getStr can format the value by its kind.
  Attr shown;
  shown.set(type, value);
  return model_.services().textOf("Attr_Name", std::to_string(type)) + "+" + shown.getStr(type);
}

// The factor 3 matches what HeroData::getBaojuAttr grants per refine level, so level 4 shows 12;
// change both together.
std::string HeroChecks::getBaojuRefineString(int index, int level) const {
  return model_.services().textOf("heroui", "baoju_refine_string_" + std::to_string(index), {std::to_string(level * 3)});
}

}  // namespace app
