// Trait actions around a cast, the partner-act extra skill and auras.
#include <algorithm>

#include "fight/BattleEnums.h"
#include "fight/BuffManager.h"
#include "fight/HeroController.h"
#include "fight/RoleManager.h"
#include "fight/SkillCommand.h"
#include "fight/SkillController.h"
#include "fight/SkillTargetHelper.h"
#include "fight/SpecialManager.h"

namespace fight {

namespace S = SPECIALTYPE;

int SpecialManager::GetSkillAfterAngerSkill() const {
  // Only the first trait counts, even when it names no skill.
  const TraitList& list = Of(S::DOUBLE_SKILL_AFTERRELEASEANGERSKILL);
  // The result is 0 both without a trait and for a first row whose param1 is 0, so a caller cannot
  // tell the two apart.
  return list.empty() ? 0 : list.front()->param1;
}

void SpecialManager::CheckTargetBuffAfterAngerSkill() {
  for (const SpecialRow* r : Of(S::ADD_BUFF_AFTERRELEASEANGERSKILL)) {
    Log(*r);
    // The targets are chosen again for each row, so two rows with the same target type may reach
    // different fighters when that type is random.
    for (HeroController* target : TargetsOf(r->param1)) {
      if (!target->IsDead()) target->AddBuff(&_hero, r->param2);
    }
  }
}

void SpecialManager::CheckAttrAfterAngerSkill() {
  for (const SpecialRow* r : Of(S::ADD_ATTR_AFTERRELEASEANGERSKILL)) {
    Log(*r);
    _hero.AddAttr(r->param1, r->param2);
  }
}

void SpecialManager::VampirismAfterAngerSkill() {
  for (const SpecialRow* r : Of(S::VAMPIRISM_AFTERRELEASEANGERSKILL)) {
    Log(*r);
    double sum = 0;
    for (HeroController* target : TargetsOf(r->param1)) {
      if (target->IsDead()) continue;
      // param2 is in thousandths of the target's maximum HP, not of what it has left: 20000
      // maximum HP and param2 50 drain 1000.
      const double drain = target->GetMaxHp() * r->param2 / 1000;
      if (drain <= 0) continue;
      // Adds the computed drain, not what SubHp took away, so a target with less HP left still
      // counts in full towards the heal.
      sum += drain;
      target->SubHp(drain, false, false, 0, 0, SKILL_OR_BUFF::SPECIAL, r->config_id, _hero.GetId(),
                    _hero.GetCamp());
    }
    // One heal per row, after all its targets have paid; a row that drained nobody heals nothing.
    if (sum > 0) {
      _hero.AddHp(sum,
                  HealSource{SKILL_OR_BUFF::SPECIAL, r->config_id, _hero.GetId(), _hero.GetCamp(), false});
    }
  }
}

bool SpecialManager::CheckDoubleNormalSkill(int release_num) {
  for (const SpecialRow* r : Of(S::PROBABLY_DOUBLE_HIT_AFTERNORMALSKILL)) {
    // Each release lowers the chance by 50, with a floor of 0: param1 300 gives 200 at release_num
    // 2 and 0 from 6 on.
    const double rate = std::max(r->param1 - 50.0 * release_num, 0.0);
    // Rows draw one after another until one succeeds; the rows behind it draw nothing.
    if (Draw(1000) <= rate) {
      Log(*r);
      return true;
    }
  }
  return false;
}

bool SpecialManager::CheckDoubleRelease() {
  for (const SpecialRow* r : Of(S::PROBABLY_DOUBLE_HIT_ATTACKING)) {
    if (Draw(1000) <= r->param1) {
      Log(*r);
      return true;
    }
  }
  return false;
}

double SpecialManager::GetRecoverHpByDamage(double total_damage) const {
  double heal = 0;
  // Rows add up, each in thousandths: 2000 damage with rows of 100 and 50 returns 300. Nothing is
  // healed here.
  for (const SpecialRow* r : Of(S::VAMPIRISM_AFTERACT)) heal += total_damage * r->param1 / 1000;
  return heal;
}

void SpecialManager::CheckNormalSkillAfterPartnerAct() {
  const TraitList& list = Of(S::EXTRA_NORMAL_SKILL_AFTERPARTNERACT);
  if (list.empty()) return;
  const SpecialRow* row = list.front();
  // The callback captures only the row pointer and gets the holder as `self`, so the local list
  // may end with this call, but the row itself must outlive the registration.
  _role_mgr.RegisterNotify(kPartnerActNotify, &_hero, [row](HeroController& self, HeroController* actor) {
    PartnerActReaction(self, actor, *row);
  });
}

void SpecialManager::PartnerActReaction(HeroController& self, HeroController* actor, const SpecialRow& row) {
  // These tests come before the draw, so an enemy's act, the holder's own act or a dead holder
  // uses up no random number.
  if (!actor || self.IsDead() || actor->GetCamp() != self.GetCamp() || actor->GetId() == self.GetId()) {
    return;
  }
  RoleManager& roles = self.GetRoleMgr();
  if (roles.random(1000) > row.param1) return;
  Log(row);
  // Not an act and not a cast: no cooldown, no anger, no cast finish.
  SkillCommand skill_cmd(self, self.GetNormalSkillID());
  SkillTargetHelper helper(roles, &self);
  const RoleList targets = helper.GetTargetByType(row.param2);
  skill_cmd.SetMainTargets(targets);
  // Without targets neither a pack nor DoSkill follows, although the chance has already been
  // drawn.
  if (targets.empty()) return;
  for (int release = 1; release <= skill_cmd.GetReleaseNum(); ++release) {
    // The pack for a release goes out before DoSkill runs it, and the fourth argument is true from
    // the second release on. All releases share the targets chosen above.
    SkillController::ReleasePack(self, skill_cmd.GetSkillId(), release, release != 1, 0, targets);
    skill_cmd.DoSkill(release);
  }
}

void SpecialManager::TriggerArua() {
  for (const SpecialRow* r : Of(S::ADD_ARUA_BUFF_ALIVE)) {
    Log(*r);
    for (HeroController* target : TargetsOf(r->param1)) {
      if (!target->IsDead()) target->AddBuff(&_hero, r->param2, true);
    }
  }
}

void SpecialManager::CleanAruaOnDie() {
  // The targets are chosen afresh (random types draw again) and lose the first buff of the
  // aura's id, whoever gave it.
  for (const SpecialRow* r : Of(S::ADD_ARUA_BUFF_ALIVE)) {
    for (HeroController* target : TargetsOf(r->param1)) {
      if (!target->IsDead()) target->GetBuffMgr().RemoveBuff(r->param2);
    }
  }
}

}  // namespace fight
