#pragma once

#include "fight/HeroRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace app {

class ConfigData;

// What building battle fighters from the static tables gives: the fighters, or the reason
// none could be built (a missing row). `ok` stays false until the build succeeded.
struct FighterBuild {
  bool ok = false;
  std::string error;
  std::vector<fight::HeroRecord> fighters;
  int bossPos = 0;  // boss_value2 of the group: the enemy that stands on the boss marker
};

// Turns monster groups (st_monster_group rows) into the fighter records the engine takes:
// the slot-5 monster first, then slots 1, 2, 3, 4 and 6; each monster at its slot.
namespace MonsterGroupData {

// The group's fighters; an unknown group or monster row is an error naming the table and id.
// Group id 0 builds nothing and is not an error.
FighterBuild getGroup(const ConfigData& config, std::int64_t groupId);
// One monster (st_monster row) as a fighter at `position`; false when a row is missing.
bool getMonster(const ConfigData& config, std::int64_t monsterId, int position, fight::HeroRecord& out,
                std::string& error);

}  // namespace MonsterGroupData

// Fills the identity fields a fighter takes from its st_hero row (skills, career, partner);
// false when the row is missing.
bool fillFromHeroRow(const ConfigData& config, fight::HeroRecord& record);
// Position, start anger floor(ANGER) and start HP floor(HP x (1000 + HP bonus) / 1000).
void placeFighter(fight::HeroRecord& record, int position);

}  // namespace app
