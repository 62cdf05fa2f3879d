#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace app {

class CFightData;
class ConfigData;
class DyDataManager;

// Prepares a battle of the player's lineup against monster groups of the tables: the own side
// as `stage` fights it (TeamData::ownSide) and one queued wave per non-zero group, the first of
// them made the enemy side. False, with the reason in `error` and the record's waves untouched,
// when a group has no table row or the first wave is empty; a side that cannot be built leaves
// the own side empty (the battle scene refuses it with its message). A `restrictedCareer` other
// than 0 gives the own fighters of other careers the restriction skill (CareerRestriction).
bool queueMonsterBattle(CFightData& fight, const ConfigData& config, const DyDataManager& data, int stage,
                        int stageStars, std::initializer_list<std::int64_t> groups, std::string* error,
                        int restrictedCareer = 0);

}  // namespace app
