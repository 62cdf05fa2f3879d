/*
 * Adds up a pet's attributes from the growth tables and writes them into the pet. The sum starts
 * from the default rates; the pet's base and, in a battle slot, gear, treasures and ball each add
 * their share to the same map, so their order does not matter. A table row that is not found adds
 * nothing. apply compares the sum with the pet's present list and rewrites it only on a
 * difference.
 */
#include "PetAttributes.h"

#include "app/records/DataCenter/AttrFormulas.h"
#include "app/records/DataCenter/Define.h"

#include <cmath>
#include <string>

namespace devserver {

namespace {

namespace A = app::Define::Attr_Type;
using Json = nlohmann::json;

double num(const Json& row, const std::string& column) { return GrowthTables::number(row, column.c_str()); }
// Rounds down, and each share is rounded before it is added: 10.6 and 10.6 make 20, not 21.
std::int64_t whole(double value) { return static_cast<std::int64_t>(std::floor(value)); }

}  // namespace

PetAttributes::Values PetAttributes::of(const pro_hero::heroProto& pet, const pro_formation::TFData* battleSlot,
                                        const TreasureOf& treasureOf) const {
  Values values = rates_;
  // Without tables the default rates are the whole result.
  if (!tables_) return values;
  addBase(pet, values);
  // A pet outside the battle slots gets rates and base only; even its ball does not count.
  if (battleSlot == nullptr) return values;
  for (const auto& piece : battleSlot->equip_info()) addGear(piece, values);
  // An id of 0 is an empty place. A missing lookup function or an unknown treasure is skipped the
  // same way.
  for (const std::int64_t id : {battleSlot->atk_treasure_unique_id(), battleSlot->def_treasure_unique_id()})
    if (const pro_treasure::bjdata* treasure = id != 0 && treasureOf ? treasureOf(id) : nullptr) addTreasure(*treasure, values);
  addBall(pet, values);
  return values;
}

bool PetAttributes::apply(pro_hero::heroProto& pet, const pro_formation::TFData* battleSlot, const TreasureOf& treasureOf) const {
  const Values values = of(pet, battleSlot, treasureOf);
  Values before;
  // Entries with the same id are summed, so 50 and 70 for one attribute compare as 120.
  for (const auto& attr : pet.attrs()) before[attr.attr_id()] += attr.attr_value();
  // An attribute listed with value 0 differs from one not listed, so such a list is rewritten.
  if (before == values) return false;
  pet.clear_attrs();
  for (const auto& [id, value] : values) {
    auto* attr = pet.add_attrs();
    attr->set_attr_id(id);
    attr->set_attr_value(value);
  }
  return true;
}

void PetAttributes::addBase(const pro_hero::heroProto& pet, Values& into) const {
  const Json* kind = tables_->hero(pet.hero_id());
  if (kind == nullptr) return;
  // The step's row depends on the breakthrough level and on the aptitude of the pet's kind. If
  // either row is missing, the pet gets no base values at all.
  const Json* step = tables_->breakup(pet.breakup_level(), static_cast<int>(GrowthTables::integer(*kind, "aptitude")));
  if (step == nullptr) return;
  struct Columns {
    int id;
    const char *init, *baseFactor, *growth, *growthFactor;
  };
  // Attack, defence and health share one formula and differ only in the columns they read.
  static constexpr Columns kColumns[] = {{A::ATTACK, "init_atk", "add_base_atk", "atk_growup", "add_atk_growup"},
                                         {A::DEFENSE, "init_def", "add_base_def", "def_growup", "add_def_growup"},
                                         {A::HP, "init_hp", "add_base_hp", "hp_growup", "add_hp_growup"}};
  for (const Columns& c : kColumns)
    into[c.id] += whole(app::getPetActualAttr(num(*kind, c.init), num(*step, c.baseFactor), num(*kind, c.growth),
                                              num(*step, c.growthFactor), pet.hero_level()));
}

// The piece's own values, its grade row's value at the enhance level, and every value of its
// wake-up row (from wake-up level 4 on, some of them are per-mille bonuses).
void PetAttributes::addGear(const pro_formation::EquipInfo& piece, Values& into) const {
  if (const Json* own = tables_->equipOfType(piece.equip_type()))
    for (int i = 1; i <= 3; ++i) {
      const auto type = GrowthTables::integer(*own, ("proType" + std::to_string(i)).c_str());
      // Type 0 marks an unused pair. Two pairs of the same type add up.
      if (type != 0) into[static_cast<int>(type)] += whole(num(*own, "proValue" + std::to_string(i)));
    }
  if (const Json* grade = tables_->rankUp(piece.equip_type(), piece.grade())) {
    // Of the grade row only the first attribute is used, grown by the piece's enhance level.
    const auto id = GrowthTables::integer(*grade, "attr_id_1");
    if (id != 0)
      into[static_cast<int>(id)] += whole(app::getActualEquipAttr(num(*grade, "attr_value_1"), num(*grade, "attr_up_1"), piece.level()));
  }
  if (const Json* wakeup = tables_->awaken(piece.equip_type(), piece.wakeup_level()))
    for (int i = 1; i <= 3; ++i) {
      const auto id = GrowthTables::integer(*wakeup, ("attr_id_" + std::to_string(i)).c_str());
      if (id != 0) into[static_cast<int>(id)] += whole(num(*wakeup, "attr_value_" + std::to_string(i)));
    }
}

// Main value and bonus at the level plus those at the refine level, as the treasure lists show
// them; an attack treasure adds to attack, a defence treasure to defence.
void PetAttributes::addTreasure(const pro_treasure::bjdata& treasure, Values& into) const {
  const Json* row = tables_->treasure(treasure.treasure_id());
  if (row == nullptr) return;
  const auto type = GrowthTables::integer(*row, "type");
  // Any other type has no attribute to go to and adds nothing.
  if (type != 1 && type != 2) return;
  // The level part and the refine part are rounded down separately: 12.7 and 3.6 give 15, not 16.
  const auto atLevels = [&](const char* base, const char* growth, const char* refineBase, const char* refineGrowth) {
    return whole(app::getActualEquipAttr(num(*row, base), num(*row, growth), treasure.level())) +
           whole(app::getActualEquipAttr(num(*row, refineBase), num(*row, refineGrowth), treasure.refine_level()));
  };
  const bool attack = type == 1;
  into[attack ? A::ATTACK : A::DEFENSE] += atLevels("attr_value_1", "attr_up_1", "refine_attr_value_1", "refine_attr_up_1");
  // The second pair of columns feeds the bonus attribute, kept apart from the main value.
  into[attack ? A::ATTACK_BONUS : A::DEFENSE_BONUS] +=
      atLevels("attr_value_2", "attr_up_2", "refine_attr_value_2", "refine_attr_up_2");
}

void PetAttributes::addBall(const pro_hero::heroProto& pet, Values& into) const {
  const Json* ball = tables_->ballOfHero(pet.hero_id());
  if (ball == nullptr) return;
  // A pet whose ball data is not set reads as level 0 and is counted as level 1.
  const int level = std::max(1, pet.morlball_info().level());
  // The order must match the ball row's numbered columns: 1 attack, 2 defence, 3 health.
  static constexpr int kIds[] = {A::ATTACK, A::DEFENSE, A::HP};
  for (int i = 1; i <= 3; ++i)
    into[kIds[i - 1]] += whole(app::getActualEquipAttr(num(*ball, "attr_value_" + std::to_string(i)),
                                                       num(*ball, "attr_up_" + std::to_string(i)), level));
}

}  // namespace devserver
