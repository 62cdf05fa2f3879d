#pragma once

#include "app/records/Tollgate/MonsterGroupData.h"

#include "fight/HeroRecord.h"

namespace app {

class CFightData;
class ConfigData;
class DyDataManager;
class HeroData;

// The battle starts' side builders: the player's own side from the lineup, or from a preset
// ally group the stage names before its first clear.
namespace TeamData {

// An owned pet as a fighter at `position`: the server's attribute values as they are (0 for an
// id the pet lacks), the pet's level, static id and traits, the skills of its st_hero row.
FighterBuild heroFightData(const ConfigData& config, const HeroData& pet, int position);

// The player's side of a stage battle, built without touching the record: a stage without a
// star that names an ally group for the player's gender fights with that group, any other
// stage with the pets of formation slots 1 to 6. Not ok, with the reason, when a row is
// missing or the side would be empty.
FighterBuild ownSide(const ConfigData& config, const DyDataManager& data, int stage, int stageStars);

// Own side of a stage battle (the record is reset first, keeping the chosen speed): a stage
// without a star that names an ally group for the player's gender fights with that group,
// any other stage with the pets of formation slots 1 to 6. Not ok, with the reason, when a
// row is missing or the side would be empty; the record then holds no side.
FighterBuild initBattleTeam(const ConfigData& config, const DyDataManager& data, int stage, int stageStars,
                            CFightData& fight);

}  // namespace TeamData

}  // namespace app
