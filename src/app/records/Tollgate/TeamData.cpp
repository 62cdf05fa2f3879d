/*
 * Builds the player's side of a stage battle as a list of fighters with an ok flag and an error
 * text. initBattleTeam resets the battle record and asks ownSide, which picks a preset ally group
 * or the saved lineup; the lineup path turns its pets into fighters through heroFightData. A
 * failure travels up with its reason, and the record receives fighters only from an ok side.
 */
#include "app/records/Tollgate/TeamData.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/HeroData.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/Tollgate/CFightData.h"

#include "fight/BattleEnums.h"

namespace app::TeamData {

FighterBuild heroFightData(const ConfigData& config, const HeroData& pet, int position) {
  FighterBuild build;
  fight::HeroRecord record;
  for (int slot = 1; slot <= fight::HEROATTRTYPE::COUNT; ++slot) record.attr[slot] = pet.attr.get(slot);
  record.level = pet.level;
  record.hero_id = static_cast<int>(pet.id);
  std::vector<int> special;
  for (std::int64_t trait : pet.special) special.push_back(static_cast<int>(trait));
  record.special = std::move(special);
  // hero_id must be set by now, since the record is all that tells this call which row to use; a
  // missing row returns an error and no fighter.
  if (!fillFromHeroRow(config, record)) {
    build.error = "st_hero has no row " + std::to_string(pet.id);
    return build;
  }
  placeFighter(record, position);
  build.fighters.push_back(std::move(record));
  build.ok = true;
  return build;
}

namespace {

FighterBuild lineupSide(const ConfigData& config, const DyDataManager& data) {
  FighterBuild side;
  const TeamFormationData& team = data.teamFormationData();
  for (int slot = 1; slot <= TeamFormationData::kBattleSlots; ++slot) {
    const TFData* place = team.getData(slot);
    if (!place || place->hero_unique_id == 0) continue;
    const HeroData* pet = data.dyHero().getHero(place->hero_unique_id);
    if (!pet) continue;
    FighterBuild one = heroFightData(config, *pet, place->battle_position);
    // One pet without a row fails the whole side: its error is returned and the fighters gathered
    // so far are dropped.
    if (!one.ok) return one;
    side.fighters.push_back(std::move(one.fighters.front()));
  }
  side.ok = true;
  return side;
}

}  // namespace

FighterBuild ownSide(const ConfigData& config, const DyDataManager& data, int stage, int stageStars) {
  Row row = config.row("st_tollgate", stage);
  const bool boy = data.roleData().player_info().isBoy;
  // A missing stage row counts as no ally group, so the lineup fights.
  const std::int64_t allyGroup = row ? row.integer(boy ? "male_monster_group" : "famale_monster_group") : 0;
  FighterBuild side =
      stageStars == 0 && allyGroup != 0 ? MonsterGroupData::getGroup(config, allyGroup) : lineupSide(config, data);
  // Only an ok side is tested, so an earlier error text is kept.
  if (side.ok && side.fighters.empty()) {
    side.ok = false;
    side.error = "the battle team is empty";
  }
  return side;
}

FighterBuild initBattleTeam(const ConfigData& config, const DyDataManager& data, int stage, int stageStars,
                            CFightData& fight) {
  fight.resetKeepingSpeed(fight.speed);
  FighterBuild side = ownSide(config, data, stage, stageStars);
  if (side.ok) fight.our_heroes = side.fighters;
  return side;
}

}  // namespace app::TeamData
