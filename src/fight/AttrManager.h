#pragma once

#include <array>

#include "fight/AttrTable.h"
#include "fight/BattleEnums.h"

namespace fight {

class HeroController;

// A fighter's base attributes, current HP and current anger. Effective values are recomputed
// on every read from the base values, the buffs and the traits (trait bonuses depend on the
// anger, the HP fraction and the debuffs of the moment), with a fixed rounding per value.
class AttrManager {
 public:
  using Attributes = std::array<double, HEROATTRTYPE::COUNT + 1>;  // by HEROATTRTYPE, [0] unused

  AttrManager(HeroController& owner, const Attributes& attr, double cur_hp, double cur_anger, double level);

  AttrTable GetAttrTable();
  double GetMaxHp();
  double GetCurrentHp();
  double GetHpRate();
  double AddHp(double amount);
  double SubHp(double amount);
  double GetAnger();
  void AddAnger(double amount, bool force);
  double SubAnger(double amount);
  void CleanAnger() { _anger = 0; }

  double GetAtk();
  double GetDef();
  double GetAtkRate() { return Rate(HEROATTRTYPE::ATK_PERCENT); }
  double GetDefRate() { return Rate(HEROATTRTYPE::DEF_PERCENT); }
  double GetCritRate() { return Rate(HEROATTRTYPE::CRIT); }
  double GetDecCritRate() { return Rate(HEROATTRTYPE::DEC_CRIT); }
  double GetHitRate() { return Rate(HEROATTRTYPE::HIT); }
  double GetMissRate() { return Rate(HEROATTRTYPE::MISS); }
  double GetCritDamageRate() { return Rate(HEROATTRTYPE::CRIT_DMG); }
  double GetDecCritDamageRate() { return Rate(HEROATTRTYPE::DEC_CRIT_DMG); }
  double GetIncPoisonRate() { return Rate(HEROATTRTYPE::INC_POISON); }
  double GetDecPoisonRate() { return Rate(HEROATTRTYPE::DEC_POISON); }
  double GetIncBurnRate() { return Rate(HEROATTRTYPE::INC_BURN); }
  double GetDecBurnRate() { return Rate(HEROATTRTYPE::DEC_BURN); }
  double GetHealRate() { return Rate(HEROATTRTYPE::HEAL); }
  double GetBeHealRate() { return Rate(HEROATTRTYPE::BE_HEAL); }
  double GetBlockRate() { return Rate(HEROATTRTYPE::BLOCK); }
  double GetDisBlockRate() { return Rate(HEROATTRTYPE::DIS_BLOCK); }
  double GetPvpIncDamage() { return Rate(HEROATTRTYPE::PVP_INC_DMG); }
  double GetPvpDecDamage() { return Rate(HEROATTRTYPE::PVP_DEC_DMG); }
  double GetIncDamageRate();
  double GetDecDamageRate();

  double GetAttrById(int attr_id);
  void AddAttr(int attr_id, double value);
  void SubAttr(int attr_id, double value);
  double GetBuffAddAttr(int attr_id);
  double GetBase(int attr_id) const { return _attr[attr_id]; }

 private:
  double Rate(int attr_id);
  double TraitBonus(int attr_id);
  double ScaledValue(int value_id, double rate);
  double CurrentHp(double max_hp);

  HeroController& _owner;
  Attributes _attr{};
  double _hp = 0;
  double _anger = 0;
  double _level = 0;
};

}  // namespace fight
