/*
 * Looks up strengthening limits, joint-level texts and hero rows in the static tables. A
 * strengthening type selects a constant's key, which constInt reads; a level is first reduced by
 * getJointLV, and enhanceMasterDes then finds its text. Failed lookups come back as 0, an empty
 * string or an empty Row, so callers must allow for those. The player level is copied at
 * construction, so an object kept across a level-up goes on using the old one.
 */
#include "app/records/QELutil/StrengthenRules.h"
#include "app/records/DataCenter/ConstInteger.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/HeroData.h"

#include <algorithm>

namespace app {
namespace {

// Equip_QH has no key here because getLVLimit works its cap out from the player level before
// reaching this lookup.
const char* levelCapKey(Define::streng_type type) {
  switch (type) {
    case Define::streng_type::Equip_SJ: return "m3_max";
    case Define::streng_type::Equip_JX: return "m4_max";
    case Define::streng_type::Treasure_SJ: return "m6_max";
    case Define::streng_type::Treasure_JL: return "m7_max";
    case Define::streng_type::Ball_SJ: return "m5_max";
    default: return nullptr;
  }
}

// Here Equip_QH does have a key, since its joint cap is a constant like the others.
const char* jointCapKey(Define::streng_type type) {
  switch (type) {
    case Define::streng_type::Equip_QH: return "n2_max";
    case Define::streng_type::Equip_SJ: return "n3_max";
    case Define::streng_type::Equip_JX: return "n4_max";
    case Define::streng_type::Treasure_SJ: return "n6_max";
    case Define::streng_type::Treasure_JL: return "n7_max";
    case Define::streng_type::Ball_SJ: return "n5_max";
    default: return nullptr;
  }
}

}  // namespace

int StrengthenRules::constInt(const char* key) const {
  // A null key means the type has no such constant; it is caught before the lookup and reads as 0,
  // the same as a constant that is not found.
  return key == nullptr ? 0 : constInteger(config_, key).value_or(0);
}

int StrengthenRules::PlayerLevelMax() const { return constInt("player_max_level"); }
int StrengthenRules::MaxChapter() const { return constInt("max_chapter"); }
int StrengthenRules::MaxChapterE() const { return constInt("max_elite_tollgate_number"); }

int StrengthenRules::getLVLimit(Define::streng_type type) const {
  // This cap moves with the player: level 30 allows 60.
  if (type == Define::streng_type::Equip_QH) return playerLevel_ * 2;
  return constInt(levelCapKey(type));
}

// Integer division drops the remainder, so a joint level rises only at full steps: Equip_QH 37
// gives 3 and Treasure_SJ 14 gives 2. Equip_SJ is shifted by one, so its level 1 is joint level 0.
int StrengthenRules::getJointLV(Define::streng_type type, int level) {
  switch (type) {
    case Define::streng_type::Equip_QH: return level / 10;
    case Define::streng_type::Equip_SJ: return level - 1;
    case Define::streng_type::Equip_JX: return level;
    case Define::streng_type::Treasure_SJ: return level / 5;
    case Define::streng_type::Treasure_JL: return level / 2;
    case Define::streng_type::Ball_SJ: return level / 10;
    default: return 0;
  }
}

int StrengthenRules::getJointLVLimit(Define::streng_type type) const { return constInt(jointCapKey(type)); }

std::string StrengthenRules::enhanceMasterDes(Define::streng_type type, int jointLevel) const {
  // The enum's numeric value is the table's second key, so renumbering streng_type would select
  // other rows.
  Row row = config_.GetDoubleArray("st_enhance_master", jointLevel, static_cast<int>(type));
  return row ? row.text("desc") : std::string();
}

std::string StrengthenRules::getstrengDes(Define::streng_type type, int level) const {
  return enhanceMasterDes(type, getJointLV(type, level));
}

std::string StrengthenRules::getstrengDesNext(Define::streng_type type, int level) const {
  // At the cap the current text is repeated: with a limit of 10, joint level 10 asks for 10 again
  // and not for a row 11.
  return enhanceMasterDes(type, std::min(getJointLV(type, level) + 1, getJointLVLimit(type)));
}

Row StrengthenRules::PetIDtoCfg(const DyHero& pets, std::int64_t uniqueId) const {
  // The unique id belongs to an owned pet, not to the table, so the pet is found first and its
  // static id then selects the row.
  const HeroData* pet = pets.getHero(uniqueId);
  return pet == nullptr ? Row() : config_.row("st_hero", pet->id);
}

std::int64_t StrengthenRules::PetIDtoIconID(const DyHero& pets, std::int64_t uniqueId) const {
  Row row = PetIDtoCfg(pets, uniqueId);
  return row ? row.integer("icon_id") : 0;
}

Row StrengthenRules::MGIDtoCfg(std::int64_t monsterGroupId) const {
  // Goes from the group to its master monster and on to that monster's hero; a gap at any step
  // ends in an empty Row.
  Row group = config_.row("st_monster_group", monsterGroupId);
  if (!group) return {};
  Row monster = config_.row("st_monster", group.integer("master_id"));
  return monster ? config_.row("st_hero", monster.integer("hero_id")) : Row();
}

bool StrengthenRules::isMainUser(std::int64_t heroConfigId) const {
  Row row = config_.row("st_hero", heroConfigId);
  return row && row.integer("type") == 4;
}

bool StrengthenRules::isOneToMultiProp(std::int64_t itemId, Define::Item_Type type) const {
  // Ids of other item types are turned away before the st_prop lookup, which is keyed by item id
  // alone.
  if (type != Define::Item_Type::ITEM) return false;
  Row prop = config_.row("st_prop", itemId);
  if (!prop) return false;
  const auto effect = prop.integer("effect");
  return effect == 6 || effect == 10 || effect == 15;
}

}  // namespace app
