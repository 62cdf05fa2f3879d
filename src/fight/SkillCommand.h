#pragma once

#include <array>
#include <optional>

#include "fight/BattleTables.h"
#include "fight/SkillTargetHelper.h"

namespace fight {

struct AttrTable;
class HeroController;

// One cast of one skill by one fighter: the skill's row, the targets chosen for it and the sums
// gathered over its releases. DoSkill resolves one release, CastFinish closes the cast.
class SkillCommand {
 public:
  // A strike back may answer a strike back; past this depth the data is taken as broken
  // (two fighters striking back at each other forever) and the battle stops with an error.
  static constexpr int kMaxStrikeBackDepth = 64;

  // Throws BattleDataError("unknow skill id<id>") for an id without a row.
  SkillCommand(HeroController& caster, int skill_id, int strike_back_depth = 0);

  static const SkillRow* GetSkillInfo(const BattleTables& tables, int skill_id);

  void DoSkill(int current_stage);
  void CastFinish();

  // The parameter of a stunt kind: param1 when the first slot names it, else param2 when the
  // second does, else 0.
  int Stunt(int kind) const;

  int GetCD() const { return _row.cool_cd; }
  HeroController* GetCaster() const { return &_caster; }
  int GetSkillId() const { return _skill_id; }
  const RoleList& GetTargets() const { return _main_targets; }
  void SetMainTargets(const RoleList& list) { _main_targets = list; }
  void SetBuffTargets(int slot, const RoleList& list) { _buff_targets[slot] = list; }
  const std::optional<RoleList>& GetBuffTargets(int slot) const { return _buff_targets[slot]; }
  int GetMainTargetType() const { return _row.main_target; }
  int GetBuffType(int slot) const { return _row.buff_target[slot]; }
  int GetReleaseNum() const { return _row.release_num; }
  int GetCurrentStage() const { return _current_stage; }
  int GetSkillType() const { return _row.skill_type; }
  int IsLock() const { return _row.is_lock; }
  int GetTargetNum() const { return static_cast<int>(_main_targets.size()); }
  double GetTotalDamage() const { return _total_damage; }

  // Adjustments a caster's traits make before the cast.
  void AddDamageFactor(int amount) { _skill_damage_factor += amount; }
  void AddBuffRate(int slot, int amount) { _buff_rates[slot] += amount; }
  void AddStuntParams(int amount1, int amount2) {
    _param1 += amount1;
    _param2 += amount2;
  }
  void SetBuffId(int slot, int buff_id) { _buff_ids[slot] = buff_id; }
  int GetDamageFactor() const { return _skill_damage_factor; }
  int GetBuffRate(int slot) const { return _buff_rates[slot]; }
  int GetBuffId(int slot) const { return _buff_ids[slot]; }

 private:
  bool IsLastRelease() const { return _current_stage == _row.release_num; }
  void ResolveEnemy(HeroController& defender);
  void ResolveFriend(HeroController& target);
  double AttackTimeModifiers(HeroController& defender, AttrTable& attacker, AttrTable& snapshot);
  void Damage(HeroController& defender, const AttrTable& attacker, const AttrTable& snapshot, bool crit,
              bool blocked, double return_share);
  void LastReleaseEffects(HeroController& defender);
  void LoseAnger(HeroController& defender);
  void StrikeBack(HeroController& defender);
  void BuffSlots();

  HeroController& _caster;
  int _skill_id;
  int _strike_back_depth;
  const SkillRow& _row;  // the tables' own row: they outlive every battle
  int _skill_damage_factor;
  std::array<int, 3> _buff_rates;
  std::array<int, 3> _buff_ids;
  int _param1;
  int _param2;
  RoleList _main_targets;
  std::array<std::optional<RoleList>, 3> _buff_targets;
  int _current_stage = 0;
  double _total_damage = 0;
  double _caster_heal = 0;
  double _reflect = 0;
  std::array<bool, 7> _hit_once{};  // by defender position, for REDUCE
};

}  // namespace fight
