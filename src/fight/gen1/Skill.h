#pragma once

#include <vector>

#include "fight/gen1/Combatant.h"
#include "fight/gen1/Gen1Tables.h"

namespace gen1 {

// One skill a combatant carries: its static row, cooldown and release condition, the choice of
// targets before each release, and what a release does to them (hurt, cure, stunts, buffs).
// Every draw it makes comes from the battle's sequence in a fixed order: main rule, secondary
// rule; per hurt crit, block, dodge, then the chance buffs.
class Skill {
 public:
  Skill(const SkillRow& row, Combatant& caster, int level);

  int GetId() const { return _row.config_id; }
  int GetLevel() const { return _level; }
  int GetReleaseNum() const { return _row.release_num; }
  const std::string& GetSkillClass() const { return _row.skill_class; }
  int GetSkillType() const { return _row.skill_type; }
  int GetEffectType() const { return _row.effect_type; }
  int IsLock() const { return _row.is_lock; }
  int GetConditionArg() const { return _row.condition_arg; }
  const SkillRow& Row() const { return _row; }
  Combatant& Caster() const { return _hero; }

  bool CanConditionArg() const;
  int GetCoolCD() const { return _cd; }
  void SubCoolCD() {
    if (_cd > 0) --_cd;
  }
  void ReSetCD() { _cd = _row.cool_cd; }
  void ZeroCoolCD() { _cd = 0; }

  // Targets: HasRelease empties the list and chooses anew; CreateTarget only appends.
  bool HasRelease();
  void CreateTarget();
  const std::vector<Combatant*>& Targets() const { return _targets; }
  PackTarget MainTarget() const { return _main_target; }
  void ClearLastHits() { _last_hits.clear(); }

  // One release (1-based number n) on the chosen targets.
  void RunSkill(int n);
  double HurtCalc(Combatant& defender, bool apply, double factor = 0, double addon = 0);
  double CureCalc(Combatant& target, bool apply, double factor = 0, double addon = 0);
  void BuffSelfEffect(Combatant& target);
  void StartBuff();
  void BuffPeerEffect(Combatant& target);
  void CreateReleasePack(bool from_master, int n);
  double Stunt(int kind) const;
  void RunAura(Combatant& member);
  void StuntChange(int kind, double amount, Combatant& member);

  void AddHurtHero(int id);
  bool IsHurtHero(int id) const;
  void ClearHurtHero() { _hurt_hero.clear(); }
  void CountHitTarget(Combatant& target);
  bool HasTargetLife() const;
  void ClearCountHitTarget() { _count_hit_target.clear(); }

 private:
  Combatant* MainRule();
  void OtherTarget(Combatant& main);
  Combatant* Scan(const int* order, int count, bool enemy) const;
  Combatant* FrontScan(bool enemy) const;
  Combatant* BackScan(bool enemy) const;
  Combatant* RandomHurt();
  Combatant* RandomOneHurt();
  std::vector<Combatant*> Candidates(const Combatant& main) const;
  void PickRandom(std::vector<Combatant*> candidates, int count);
  void AddIfAlive(int camp, int pos, const Combatant& main);
  void Scaled(double& factor, double& addon) const;
  void Attacks(const Combatant& defender, double& atk, double& def) const;
  double CureAttack() const;

  SkillRow _row;
  Combatant& _hero;
  int _level;
  int _cd;
  std::vector<Combatant*> _targets;
  PackTarget _main_target{-1, CAMPTYPE::PEER};
  std::vector<int> _last_hits;
  std::vector<int> _hurt_hero;
  std::vector<Combatant*> _count_hit_target;
};

}  // namespace gen1
