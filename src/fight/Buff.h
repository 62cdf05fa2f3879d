#pragma once

#include <utility>

#include "fight/AttrContribution.h"
#include "fight/BattleTables.h"
#include "fight/BuffType.h"

namespace fight {

class BuffManager;
class HeroController;

// One buff placed on a fighter. A single class serves every kind: each operation picks its
// behaviour from the row's `effect`. The record is shared by its holder's buff list and by the
// cast lists of the casters that granted it, and a removed record (time -1) never acts again.
class Buff {
 public:
  // Throws BattleDataError for an id without a row.
  Buff(HeroController* caster, int buff_id, double number, const BattleTables& tables);

  // Attaches to the holder; true when the holder's list shall keep the record.
  bool AttachTo(HeroController& holder);
  // The kind's action at attach and at every refresh; false when refused.
  bool CheckEffect();
  bool IsAttrBuff() const;
  void AttachAttrBuff();
  void DetachAttrBuff();

  // The tick at the start of the holder's act.
  void UpdateOnSufferBeforeActor();
  // The count-down run through the caster's cast list; true when the buff ended.
  bool Update();
  bool SubBuffTime();
  void Remove();
  void Refresh(HeroController* caster);

  // Shield absorption: (absorbed amount, drained).
  std::pair<double, bool> SubShield(double damage);
  void CheckGetAnger();
  void RunBoom();

  // Reactions and states; each answers only for an active buff of its kind.
  bool IsActive() const { return _current_time > 0; }
  bool IsActiveKind(int effect) const { return IsActive() && _effect == effect; }
  double GetReflectDamage(double damage) const;
  int GetDoubleDamageRate() const;
  int GetDeathKillRate() const;
  int GetMissHealFactor() const;
  double GetBuffHealByDamage(double damage) const;
  int GetRebornHealFactor() const;
  bool GetBoom() const { return IsActiveKind(BUFFTYPE::BOOM); }
  double GetDecDmgByEffect() const;

  int GetBuffId() const { return _buff_id; }
  int GetBuffTime() const { return _current_time; }
  int GetBuffEffect() const { return _effect; }
  int GetOverlay() const { return _overlay; }
  bool CanDispel() const { return _is_remove; }
  bool IsBuff() const { return _is_remove; }
  bool CanClean() const { return _is_clean; }
  bool IsDebuff() const { return _is_clean; }
  bool IsAttached() const { return _attached; }
  double GetNum() const { return _num; }
  void AddNum(double number) { _num += number; }
  HeroController* GetCaster() const { return _caster; }

 private:
  void BuildAttrTable();
  int Draw(int n) const;
  // Scales a per-stack tick amount on a crit: ceil(amount x F / 1000), F = 1000 + CRIT_DMG.
  double TickAmount(bool crit) const;
  bool RollTickCrit() const;

  int _buff_id;
  HeroController* _caster;
  HeroController* _attach_role = nullptr;
  BuffManager* _buff_manager = nullptr;
  bool _attached = false;
  int _buff_time;
  int _max_overlay;
  int _effect;
  int _effect_param_1;
  int _effect_param_2;
  bool _is_remove;
  bool _is_clean;
  int _overlay = 1;
  int _current_time = 0;
  bool _new_buff = true;
  double _num;
  bool _has_attr_table = false;
  AttrContribution _attr_table;
};

}  // namespace fight
