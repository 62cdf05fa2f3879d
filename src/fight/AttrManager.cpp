#include "fight/AttrManager.h"

#include <cmath>

#include "fight/BuffManager.h"
#include "fight/HeroController.h"
#include "fight/SpecialManager.h"

namespace fight {

namespace {
bool ValidId(int attr_id) { return attr_id >= 1 && attr_id <= HEROATTRTYPE::COUNT; }
}  // namespace

AttrManager::AttrManager(HeroController& owner, const Attributes& attr, double cur_hp, double cur_anger,
                         double level)
    : _owner(owner), _level(level) {
  _anger = cur_anger > 0 ? cur_anger : attr[HEROATTRTYPE::ANGER];
  for (int id = 1; id <= HEROATTRTYPE::COUNT; ++id) _attr[id] = attr[id];
  const double max_hp = GetMaxHp();
  _hp = (cur_hp <= 0 || cur_hp >= max_hp) ? max_hp : cur_hp;
}

double AttrManager::GetBuffAddAttr(int attr_id) { return _owner.GetBuffMgr().GetAddAttrValue(attr_id); }

double AttrManager::TraitBonus(int attr_id) { return _owner.GetSpecialMgr().GetUnderDebuffAttr(attr_id); }

double AttrManager::Rate(int attr_id) {
  return std::ceil(_attr[attr_id] + GetBuffAddAttr(attr_id) + TraitBonus(attr_id));
}

double AttrManager::ScaledValue(int value_id, double rate) {
  return std::ceil(_attr[value_id] * (1 + rate / 1000) + GetBuffAddAttr(value_id) + TraitBonus(value_id));
}

double AttrManager::GetAtk() { return ScaledValue(HEROATTRTYPE::ATK, GetAtkRate()); }

double AttrManager::GetDef() { return ScaledValue(HEROATTRTYPE::DEF, GetDefRate()); }

double AttrManager::GetHpRate() { return _attr[HEROATTRTYPE::HP_PERCENT] + GetBuffAddAttr(HEROATTRTYPE::HP_PERCENT); }

double AttrManager::GetMaxHp() {
  return std::floor(_attr[HEROATTRTYPE::HP] * (1 + GetHpRate() / 1000) + GetBuffAddAttr(HEROATTRTYPE::HP));
}

double AttrManager::GetCurrentHp() { return CurrentHp(GetMaxHp()); }

double AttrManager::CurrentHp(double max_hp) {
  double hp = std::ceil(_hp + GetBuffAddAttr(HEROATTRTYPE::HP));
  if (hp > max_hp) {
    hp = max_hp;
    _hp = max_hp;
  }
  return hp;
}

double AttrManager::AddHp(double amount) {
  _hp = _hp + amount;
  const double max_hp = GetMaxHp();
  if (_hp > max_hp) _hp = max_hp;
  return _hp;
}

double AttrManager::SubHp(double amount) {
  _hp = _hp - amount;
  if (_hp < 0) _hp = 0;
  return _hp;
}

double AttrManager::GetAnger() {
  if (_anger < 0) _anger = 0;
  return _anger;
}

void AttrManager::AddAnger(double amount, bool force) {
  if (_anger + amount > ANGERTYPE::FULLANGER && !force) {
    _anger = ANGERTYPE::FULLANGER;
    return;
  }
  _anger = _anger + amount;
  if (_anger > ANGERTYPE::MAXANGER) _anger = ANGERTYPE::MAXANGER;
}

double AttrManager::SubAnger(double amount) {
  _anger = _anger - amount;
  if (_anger < 0) _anger = 0;
  return _anger;
}

double AttrManager::GetIncDamageRate() {
  const int id = HEROATTRTYPE::INC_DMG;
  return std::ceil(_attr[id] + GetBuffAddAttr(id) + _owner.GetSpecialMgr().GetSpecialAddonIncDmg() + TraitBonus(id));
}

double AttrManager::GetDecDamageRate() {
  const int id = HEROATTRTYPE::DEC_DMG;
  return std::ceil(_attr[id] + GetBuffAddAttr(id) + _owner.GetSpecialMgr().GetSpecialAddonDecDmg() + TraitBonus(id) -
                   _owner.GetBuffMgr().GetDecDmgByEffect());
}

double AttrManager::GetAttrById(int attr_id) {
  if (!ValidId(attr_id)) return -1;
  return _attr[attr_id] + GetBuffAddAttr(attr_id);
}

void AttrManager::AddAttr(int attr_id, double value) {
  if (!ValidId(attr_id)) return;
  _attr[attr_id] = _attr[attr_id] + value;
  if (attr_id == HEROATTRTYPE::HP) _hp = _hp + value;
  if (attr_id == HEROATTRTYPE::ANGER) _anger = _anger + value;
}

void AttrManager::SubAttr(int attr_id, double value) {
  if (!ValidId(attr_id)) return;
  _attr[attr_id] = _attr[attr_id] - value;
  if (attr_id == HEROATTRTYPE::HP) {
    _hp = _hp - value;
    if (_hp < 0) _hp = 0;
  }
  if (attr_id == HEROATTRTYPE::ANGER) {
    _anger = _anger - value;
    if (_anger < 0) _anger = 0;
  }
}

AttrTable AttrManager::GetAttrTable() {
  // Every value is a pure read of the same moment, so shared terms are computed once. The reads
  // keep their order (a braced list is evaluated left to right), and the table is built in place
  // instead of being cleared first and filled after.
  const double atk_rate = GetAtkRate();
  const double def_rate = GetDefRate();
  const double atk = ScaledValue(HEROATTRTYPE::ATK, atk_rate);
  const double def = ScaledValue(HEROATTRTYPE::DEF, def_rate);
  const double max_hp = GetMaxHp();
  const double hp = CurrentHp(max_hp);
  const double hp_rate = GetHpRate();
  return AttrTable{.ATK = atk,
                   .DEF = def,
                   .HP = hp,
                   .MAX_HP = max_hp,
                   .ATK_PERCENT = atk_rate,
                   .DEF_PERCENT = def_rate,
                   .HP_PERCENT = hp_rate,
                   .CRIT = GetCritRate(),
                   .DEC_CRIT = GetDecCritRate(),
                   .HIT = GetHitRate(),
                   .MISS = GetMissRate(),
                   .CRIT_DMG = GetCritDamageRate(),
                   .DEC_CRIT_DMG = GetDecCritDamageRate(),
                   .INC_DMG = GetIncDamageRate(),
                   .DEC_DMG = GetDecDamageRate(),
                   .INC_POISON = GetIncPoisonRate(),
                   .DEC_POISON = GetDecPoisonRate(),
                   .INC_BURN = GetIncBurnRate(),
                   .DEC_BURN = GetDecBurnRate(),
                   .HEAL = GetHealRate(),
                   .BE_HEAL = GetBeHealRate(),
                   .BLOCK = GetBlockRate(),
                   .DIS_BLOCK = GetDisBlockRate(),
                   .PVP_INC_DMG = GetPvpIncDamage(),
                   .PVP_DEC_DMG = GetPvpDecDamage(),
                   .ANGER = GetAnger(),
                   .LEVEL = _level};
}

}  // namespace fight
