/*
 * Computes a pet's attributes from config rows and applies the upgrade steps of the earlier design
 * to its fields. Attributes gather in the shared bag attr: getAttr empties it and adds the base
 * values, and the treasure and trait methods add to what is there. Those two must therefore run
 * after getAttr, and once each, or their shares are lost or doubled.
 */
#include "app/records/DataCenter/HeroData.h"

#include "app/records/DataCenter/AttrFormulas.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/SpecialData.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace A = Define::Attr_Type;

double HeroData::getATT() const { return getActualAttr(attr.get(A::ATTACK), attr.get(A::ATTACK_BONUS)); }
double HeroData::getDEF() const { return getActualAttr(attr.get(A::DEFENSE), attr.get(A::DEFENSE_BONUS)); }
double HeroData::getHP() const { return getActualAttr(attr.get(A::HP), attr.get(A::HP_BONUS)); }

std::string HeroData::getCombinationName(const ConfigData& config, int n) const {
  auto group = config.row("st_hero", id).integer("combination_id");
  if (group == 0) return {};
  return config.GetDoubleArray("st_hero_combination", n, group).text("name");
}

Attr& HeroData::getAttr(const ConfigData& config) {
  attr.clear();
  getBaseAttr(config);
  return attr;
}

// Level 1 gives the initial value itself; initial 100 with growth 12.5 at level 4 gives 137.
double HeroData::getAttrValue(double initial, double growth) const {
  return std::floor(initial + growth * (level - 1));
}

void HeroData::getBaseAttr(const ConfigData& config) {
  Row row = config.row("st_hero", id);
  attr.add(A::ATTACK, getAttrValue(row.num("init_atk"), row.num("atk_growup")));
  attr.add(A::DEFENSE, getAttrValue(row.num("init_def"), row.num("def_growup")));
  attr.add(A::HP, getAttrValue(row.num("init_hp"), row.num("hp_growup")));
}

void HeroData::getBaojuAttr(const ConfigData& config) {
  if (treasure_id == 0) return;
  Row row = config.row("st_treasure", treasure_id);
  if (!row) return;
  attr.add(row.whole("attr_type"), row.num("attr_value"));
  attr.add(row.whole("grow_attr_type1"), row.num("grow_attr_value1") * treasure_enhance_level);
  attr.add(row.whole("grow_attr_type2"), row.num("grow_attr_value2") * treasure_enhance_level);
  // Refining adds 3 per level to the kinds numbered 100 above these three, so level 4 adds 12 to
  // each.
  for (int type : {A::HP, A::PHYSICS_ATTACK, A::MAGIC_ATTACK}) attr.add(type + 100, 3.0 * treasure_refine_level);
}

// Repeated grants of a trait do not stack; the highest level is kept.
void HeroData::addOneSp(std::int64_t traitId, int traitLevel) {
  int& held = all_sps[traitId];
  held = std::max(held, traitLevel);
}

void HeroData::getAllSpAttr(const ConfigData& config) {
  SpecialData traits(config);
  for (const auto& [trait, traitLevel] : all_sps)
    if (auto granted = traits.getAttr(trait, traitLevel)) attr.addAttr(*granted);
}

// Place p uses bit p and bit 0 stays unused, so places 1 to 6 together make the 126 that
// isEquipFull tests.
void HeroData::setEquip(int place, bool on) {
  if (on) equips |= 1 << place;
  else equips &= ~(1 << place);
}

bool HeroData::hasEquip(int place) const { return (equips >> place) & 1; }

std::vector<int> HeroData::findSpaceEquip() const {
  std::vector<int> free;
  for (int place = 1; place <= 6; ++place)
    if (!hasEquip(place)) free.push_back(place);
  return free;
}

// Positions pair up as 1-2, 3-4 and so on, and setting one clears the other: 3 clears 4, and 4
// clears 3.
void HeroData::changeSpecial(int pos) {
  int partner = pos % 2 == 1 ? pos + 1 : pos - 1;
  special_change &= ~(1 << partner);
  special_change |= 1 << pos;
}

// Each advance empties all equipment places.
void HeroData::upAdvance() {
  ++advance;
  equips = 0;
  if (advance == 2) skilllevels[2] = 1;
  if (advance == 4) skilllevels[3] = 1;
  if (advance == 8) skilllevels[4] = 1;
}

// The new star selects the odd position of its pair: star 2 sets position 1, star 3 sets position
// 3.
void HeroData::upStar() {
  ++star;
  changeSpecial((star - 1) * 2 - 1);
}

// The weakest of the four outer runes sets the limit, a missing one counting as 0: a lowest level
// of 12 allows 2.
int HeroData::getCenterRuneMaxLevel() const {
  int lowest = Define::Max_Rune_Level;
  for (int place = 1; place <= 4; ++place) {
    auto it = rune_levels.find(place);
    lowest = std::min(lowest, it == rune_levels.end() ? 0 : it->second);
  }
  return lowest / 5;
}

// Outer runes stop at the pet's level rounded down to a multiple of 5, so level 23 allows 20. The
// centre rune depends on the outer four.
bool HeroData::canUpgradeRune(int place) const {
  auto it = rune_levels.find(place);
  int runeLevel = it == rune_levels.end() ? 0 : it->second;
  if (place >= 1 && place <= 4) return runeLevel < getMaxRuneLevel();
  if (place == 5) return runeLevel < getCenterRuneMaxLevel();
  return false;
}

// The call made once the count is full raises the level and resets the count, so a level takes one
// call more than Max_Hero_Break_Count.
bool HeroData::upBreach() {
  if (hero_breach_time >= Define::Max_Hero_Break_Count) {
    hero_breach_time = 0;
    ++hero_breach_level;
    return true;
  }
  ++hero_breach_time;
  return false;
}

}  // namespace app
