#include "fight/HeroRecord.h"

#include <string>

#include "fight/BattleDataError.h"

namespace fight {

void ValidateHeroRecord(const HeroRecord& record) {
  if (!record.hero_id) throw BattleDataError("invalid data no hero_id on init hero model data");
  const std::string who = "hero_id " + std::to_string(*record.hero_id);
  if (!record.id || *record.id < 1 || *record.id > 6) {
    throw BattleDataError("fighter record of " + who + " has no position id from 1 to 6");
  }
  if (!record.normal_skill || !record.anger_skill || !record.morlball_skill) {
    throw BattleDataError("fighter record of " + who + " lacks one of normal_skill, anger_skill, morlball_skill");
  }
}

}  // namespace fight
