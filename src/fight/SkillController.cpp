/*
 * Runs a fighter's whole turn of casting: the chosen skill first, then the extra casts its traits
 * grant, then one heal worked out from the damage of them all. CastSkill builds the main
 * SkillCommand and lets SpecialManager adjust it before DoSkillCommand takes it through anger
 * cost, targets, releases, finish and cooldown. Each extra cast gets a new command, so damage sums
 * never mix and are added up only in CastSkill.
 */
#include "fight/SkillController.h"

#include <array>
#include <span>

#include "fight/BattleEnums.h"
#include "fight/FightPackManager.h"
#include "fight/HeroController.h"
#include "fight/RoleManager.h"
#include "fight/SkillCommand.h"
#include "fight/SkillTargetHelper.h"
#include "fight/SpecialManager.h"
#include "fight/TriggerRecord.h"

namespace fight {

namespace {

bool IsAngerType(int skill_type) {
  return skill_type == SKILLTYPE::ANGER || skill_type == SKILLTYPE::MORLBALL;
}

// Passing true for ignore_anger means an extra cast neither costs anger nor gives any back, though
// it still goes through AddSkillCD. A cast that finds no target adds 0.
double RunFollowUp(HeroController& caster, int skill_id) {
  SkillCommand follow_up(caster, skill_id);
  SkillController::DoSkillCommand(follow_up, caster.GetRoleMgr(), true);
  return follow_up.GetTotalDamage();
}

}  // namespace

void SkillController::ReleasePack(HeroController& caster, int skill_id, int release, bool first,
                                  int partner_id, const RoleList& targets) {
  std::array<FighterRef, 12> living;
  size_t count = 0;
  for (HeroController* role : targets) {
    if (!role->IsDead() && count < living.size()) living[count++] = {role->GetId(), role->GetCamp()};
  }
  caster.GetRoleMgr().Packs().SkillReleasePack(caster.GetId(), caster.GetCamp(), skill_id, release, first,
                                               partner_id, std::span<const FighterRef>(living.data(), count));
}

bool SkillController::DoSkillCommand(SkillCommand& skill_cmd, RoleManager& role_manager, bool ignore_anger,
                                     bool is_first_skill) {
  HeroController& caster = *skill_cmd.GetCaster();
  const int skill_id = skill_cmd.GetSkillId();
  const int cool_cd = skill_cmd.GetCD();
  const int skill_type = skill_cmd.GetSkillType();
  bool anger_cast = false;
  // Paid before targets are chosen, so a cast that then finds nobody has still spent its anger.
  if (!ignore_anger && IsAngerType(skill_type)) {
    caster.SubAnger(ANGERTYPE::FULLANGER);
    anger_cast = true;
  }
  SkillTargetHelper helper(role_manager, nullptr);
  helper.PrepareTarget(skill_cmd);
  if (skill_cmd.GetTargetNum() == 0) return true;

  for (int release = 1; release <= skill_cmd.GetReleaseNum(); ++release) {
    // A caster killed during release 1 of 3 (by a strike back, for instance) makes no further
    // release, and CastFinish, the cooldown and the anger gain are skipped too.
    if (caster.IsDead()) return true;
    if (skill_cmd.IsLock() == LOCKTARGET::UNLOCK && release > 1) {
      helper.PrepareTarget(skill_cmd);
    }
    const int partner = skill_type == SKILLTYPE::MORLBALL ? caster.GetPartnerId() : 0;
    // The pack goes out before DoSkill, so it lists those alive before this release hits. The flag
    // is false only for release 1 of a follow-up cast.
    ReleasePack(caster, skill_id, release, is_first_skill || release != 1, partner, skill_cmd.GetTargets());
    skill_cmd.DoSkill(release);
  }
  skill_cmd.CastFinish();
  caster.AddSkillCD(skill_id, cool_cd);
  if (!anger_cast && !ignore_anger) {
    // The record carries the default gain into the trigger, where a trait may overwrite it before
    // AddAnger reads it.
    TriggerRecord record;
    record.recover_anger = ANGERTYPE::ADD_ANGER_PER_ROUND;
    caster.GetSpecialMgr().Trigger(TriggerPoint::RECOVER_ANGER, &record);
    caster.AddAnger(record.recover_anger, true);
  }
  return true;
}

bool SkillController::CastSkill(HeroController& caster, int skill_id) {
  SpecialManager& specials = caster.GetSpecialMgr();
  SkillCommand main(caster, skill_id);
  specials.CheckSkillSpecial(main);
  const bool result = DoSkillCommand(main, caster.GetRoleMgr(), false, true);
  double total = main.GetTotalDamage();
  // None of the steps below asks whether the caster still lives.
  if (IsAngerType(main.GetSkillType())) {
    const int follow_up = specials.GetSkillAfterAngerSkill();
    if (follow_up > 0) total += RunFollowUp(caster, follow_up);
    specials.CheckTargetBuffAfterAngerSkill();
    specials.CheckAttrAfterAngerSkill();
    specials.VampirismAfterAngerSkill();
  } else {
    // The check receives the number of repeats already made, starting at 0, and ends the loop by
    // refusing.
    for (int repeats = 0; specials.CheckDoubleNormalSkill(repeats); ++repeats) {
      total += RunFollowUp(caster, skill_id);
    }
  }
  if (specials.CheckDoubleRelease()) total += RunFollowUp(caster, skill_id);
  const double heal = specials.GetRecoverHpByDamage(total);
  if (heal > 0) {
    // "No crit" here leaves the crit field out of the pack, as the fighter's other such heals do.
    caster.AddHp(heal, HealSource{SKILL_OR_BUFF::SPECIAL, 0, caster.GetId(), caster.GetCamp(), std::nullopt});
  }
  return result;
}

}  // namespace fight
