#pragma once

#include "app/records/Church/DyChurch.h"
#include "app/records/DataCenter/Table.h"

#include <cstdint>
#include <map>
#include <vector>

namespace app {

class ConfigData;
class DyDataManager;

// The enhancement rules of st_career_growup (by career and level): a level's caps and the
// player level that enters it. A level without a row is beyond the career's top, so it can
// never be entered; a saved level without a row has no caps, so it is never full (reported
// once as a table fault).
ChurchEnhanceRules churchEnhanceRules(const ConfigData& config);

// The church's rules that read the player: level, gold, bag counts and pets. Every read is
// safe on missing rows: a talent without its st_natural_tree row can never be raised.
namespace ChurchRules {

// The need of a cost at level n: basic + interval * n.
inline std::int64_t need(std::int64_t basic, std::int64_t interval, int level) { return basic + interval * level; }

// Why a talent cannot be raised, in the order the level-up button tests it.
enum class TalentBlock {
  None,
  MaxLevel,        // at max_levelup
  Prerequisite,    // the prerequisite talent below pre_natural_level
  BasicLevel,      // the player below basic_player_level
  IntervalLevel,   // the player below interval_player_level * n + 1
  FirstItem,       // too few of item_id1
  TalentItem,      // too few of item_id2
  Gold,            // too little gold
  NoRow,           // the talent has no row
};
TalentBlock talentBlock(const DyChurch& church, const DyDataManager& model, int talentId);
inline bool canUpgradeTF(const DyChurch& church, const DyDataManager& model, int talentId) {
  return talentBlock(church, model, talentId) == TalentBlock::None;
}
// Whether the talent's prerequisite is met (true without one).
bool prerequisiteMet(const DyChurch& church, const Row& row);
bool checkCareerTFRedPoint(const DyChurch& church, const DyDataManager& model, int career);
bool checkTFRedPoint(const DyChurch& church, const DyDataManager& model);

// The pet traits a career's learnt talents grant: trait id -> level; a later position wins
// when two talents grant one trait.
std::map<std::int64_t, int> getTalentSpeical(const DyChurch& church, const ConfigData& config, int career);

// Whether the held pet of a static id meets an advance and a star need (false when none is
// held); the pet is the servant of that kind (ServantIndex).
bool memberMet(const DyDataManager& model, std::int64_t staticId, int advance, int star);
// Every filled member slot of a group met.
bool membersMet(const DyDataManager& model, const Row& group);
// The held count of a cost item (gold is item 1).
std::int64_t held(const DyDataManager& model, std::int64_t itemId);
bool checkOneBookRedPoint(const DyChurch& church, const DyDataManager& model, const Row& group);
// False below player level 42; else whether any group can be raised.
bool checkBookRedPoint(const DyChurch& church, const DyDataManager& model);
bool checkRedPoint(const DyChurch& church, const DyDataManager& model);
// The bonus of a group at book level n: attr_value + attr_grow * (n - 1), 0 at level 0.
std::int64_t groupBonus(const Row& group, int level);
// Every row of st_hero_group, by config_id ascending.
std::vector<Row> sortedGroups(const ConfigData& config);

}  // namespace ChurchRules

}  // namespace app
