/*
 * Rejects a fighter record at its first fault, so that later code can rely on the fields checked
 * here.
 */
#include "fight/HeroRecord.h"

#include <string>

#include "fight/BattleDataError.h"

namespace fight {

void ValidateHeroRecord(const HeroRecord& record) {
  if (!record.hero_id) throw BattleDataError("invalid data no hero_id on init hero model data");
  const std::string who = "hero_id " + std::to_string(*record.hero_id);
  // The empty test must come first, since it guards the dereferences; position 7 throws, 6 passes.
  if (!record.id || *record.id < 1 || *record.id > 6) {
    throw BattleDataError("fighter record of " + who + " has no position id from 1 to 6");
  }
  // Only presence counts here: a slot holding skill id 0 passes.
  if (!record.normal_skill || !record.anger_skill || !record.morlball_skill) {
    throw BattleDataError("fighter record of " + who + " lacks one of normal_skill, anger_skill, morlball_skill");
  }
  // Absent carried skills are valid, and an empty list passes the loop too.
  if (!record.extra_skills) return;
  for (const SkillRef& carried : *record.extra_skills) {
    if (carried.skill_id < 1 || carried.skill_level < 1) {
      throw BattleDataError("fighter record of " + who + " carries skill " + std::to_string(carried.skill_id) +
                            " at level " + std::to_string(carried.skill_level));
    }
  }
}

}  // namespace fight
