/*
 * Builds both sides of a battle and loads them into the fight record. The enemy waves are all
 * built into a local list first, so a refused group leaves the record as it was; only then are the
 * own side, the career restriction and the queue written.
 */
#include "app/records/Tollgate/MonsterBattle.h"

#include "app/records/Tollgate/CFightData.h"
#include "app/records/Tollgate/CareerRestriction.h"
#include "app/records/Tollgate/MonsterGroupData.h"
#include "app/records/Tollgate/TeamData.h"

#include "engine/base/Log.h"

#include <utility>
#include <vector>

namespace app {

bool queueMonsterBattle(CFightData& fight, const ConfigData& config, const DyDataManager& data, int stage,
                        int stageStars, std::initializer_list<std::int64_t> groups, std::string* error,
                        int restrictedCareer) {
  std::vector<std::pair<std::int64_t, FighterBuild>> waves;
  for (std::int64_t group : groups) {
    if (group == 0) continue;
    FighterBuild wave = MonsterGroupData::getGroup(config, group);
    if (!wave.ok) {
      if (error) *error = wave.error;
      return false;
    }
    waves.emplace_back(group, std::move(wave));
  }
  // A group row whose slots are all zero builds without error, so an empty first wave needs its
  // own test; later waves are not tested.
  if (waves.empty() || waves.front().second.fighters.empty()) {
    if (error) *error = "no enemy to fight";
    return false;
  }
  fight.test_battle = false;
  // The player's side from the lineup as it stands now.
  FighterBuild side = TeamData::ownSide(config, data, stage, stageStars);
  fight.our_heroes = std::move(side.fighters);
  if (!side.ok) {
    fight.our_heroes.clear();
    engine::logError("stage battle: " + side.error);
  }
  CareerRestriction::restrictSide(fight.our_heroes, restrictedCareer, CareerRestriction::skillOf(config));
  // Old waves must go before the new ones are queued, and nextMonsterGroup comes last because it
  // takes from that queue.
  fight.clearMonsterGroups();
  for (auto& [group, wave] : waves) {
    fight.boss_pos = wave.bossPos;
    fight.addMonsterGroup(group, std::move(wave.fighters), wave.bossPos);
  }
  fight.nextMonsterGroup();
  return true;
}

}  // namespace app
