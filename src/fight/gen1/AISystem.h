#pragma once

#include <memory>
#include <vector>

#include "fight/gen1/BuffManager.h"
#include "fight/gen1/Gen1Records.h"
#include "fight/gen1/Skill.h"

namespace gen1 {

class Hero;

// The decisions of one hero: its skills sorted by class, the choice of the skill for an act,
// the super-skill release, its buffs, and its reactions to being hit, dying and the battle start.
// Its only draw is the choice between the two super skills.
class AISystem {
 public:
  AISystem(const HeroRecord& record, Hero& hero);

  void AIRun();
  void SSKillRun();
  Skill* GetSkill();
  Skill* GetSSkill();
  bool CanReleaseSkill() const { return true; }
  CanRelease CanReleaseSSkill();
  // The answer CanReleaseSSkill would give, without using up a seal: what the battle screen is
  // shown between acts.
  CanRelease SSkillState() const;
  bool HasSSill() const { return s_skill != nullptr; }
  Buff* AddBuff(const BuffRow& row, Skill* source);
  void BuffRun();
  void SubSkillBuff();
  void CleanBuffs();
  void SubSkillCoolCD();
  void ResetAllSkill();
  void ZeroCoolCD();
  void DeathEvent();
  void HitEvent();
  void StartEvent();
  void RunAura() {}  // the AI's own aura list stays empty: auras go to the driver

  std::unique_ptr<Skill> normal_skill;
  std::vector<std::unique_ptr<Skill>> skills;       // "Normal"
  std::vector<std::unique_ptr<Skill>> deathskills;  // "Last"
  std::vector<std::unique_ptr<Skill>> hitskills;    // "OnAttack"
  std::vector<std::unique_ptr<Skill>> startskills;  // "Start"
  std::vector<std::unique_ptr<Skill>> auraskills;   // "AURA", kept alive for the driver
  std::unique_ptr<Skill> s_skill;
  std::unique_ptr<Skill> f_skill;
  BuffManager buffmanager;

 private:
  std::unique_ptr<Skill> Build(const SkillRef& ref);
  void InitSkills(const HeroRecord& record);
  void Cast(Skill& skill);
  void CheckSSkillBuff(const Skill& skill);
  void CheckNormalBuff(const Skill& skill);
  Skill* ReadyMiddle(int skill_type);
  bool IsFullAnger() const;

  Hero& _hero;
};

}  // namespace gen1
