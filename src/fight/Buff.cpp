/*
 * Works out what a single buff does to its holder, from being attached, through ticks, refreshes
 * and count-downs, to its removal. The row's effect picks the behaviour: CheckEffect fixes the
 * amount or acts at once, and attribute kinds also lend a table of bonuses to the holder's
 * BuffManager. Heal and damage ticks run at the start of the holder's act, while Update counts the
 * time down separately. The time doubles as the state: above zero the buff is active, and -1 marks
 * a removed record. AttachTo must come before the other operations that act on the holder, since
 * it sets the holder and manager they use.
 */
#include "fight/Buff.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "fight/BattleCalculater.h"
#include "fight/BattleDataError.h"
#include "fight/BattleEnums.h"
#include "fight/BuffManager.h"
#include "fight/FightPackManager.h"
#include "fight/HeroController.h"
#include "fight/RoleManager.h"

namespace fight {

namespace {

// The reference points into the tables, so the constructor copies the columns it needs and keeps
// no link to the row.
const BuffRow& RowOf(int buff_id, const BattleTables& tables) {
  const BuffRow* row = tables.FindBuff(buff_id);
  if (!row) throw BattleDataError("unknow buff id:" + std::to_string(buff_id));
  return *row;
}

bool IsDamageTick(int effect) {
  return effect == BUFFTYPE::POISONING || effect == BUFFTYPE::BURNING || effect == BUFFTYPE::POISONING_CRIT ||
         effect == BUFFTYPE::BURNING_CRIT;
}

int DamageEffectOf(int effect) {
  if (effect == BUFFTYPE::POISONING) return DAMAGE_EFFECT_TYPE::POISON;
  if (effect == BUFFTYPE::BURNING) return DAMAGE_EFFECT_TYPE::BURN;
  return DAMAGE_EFFECT_TYPE::NORMAL;
}

}  // namespace

// Both fighters are held by plain pointer and must outlive the record. A zero or negative number
// starts as 0, and kinds whose amount CheckEffect assigns overwrite it at attach.
Buff::Buff(HeroController* caster, int buff_id, double number, const BattleTables& tables)
    : _buff_id(buff_id), _caster(caster) {
  const BuffRow& row = RowOf(buff_id, tables);
  _buff_time = row.buff_time;
  _max_overlay = row.overlay;
  _effect = row.effect;
  _effect_param_1 = row.effect_param_1;
  _effect_param_2 = row.effect_param_2;
  _is_remove = row.is_remove > 0;
  _is_clean = row.is_clean > 0;
  _num = number > 0 ? number : 0;
}

int Buff::Draw(int n) const { return _attach_role->GetRoleMgr().random(n); }

bool Buff::AttachTo(HeroController& holder) {
  _attach_role = &holder;
  _buff_manager = &holder.GetBuffMgr();
  _attached = true;
  _current_time = _buff_time;
  // This runs before the attribute step because INC_DAMAGE_BY_ATK sets here the _num that
  // BuildAttrTable reads.
  bool result = CheckEffect();
  if (IsAttrBuff()) AttachAttrBuff();
  // A row with zero time acts once and is not kept: Remove takes its attributes back at once, but
  // anger moved by ANGER_CHANGE stays moved.
  if (_current_time <= 0) {
    Remove();
    result = false;
  }
  return result;
}

// Amounts are taken from the fighters' values at this moment, so a later change of the caster's
// attack does not reach a running tick until the next refresh. At attach the record is not yet in
// the holder's list, so Refine and Dispel then see only the earlier buffs.
bool Buff::CheckEffect() {
  if (_is_clean && _buff_manager->GetImmuneBuff()) return false;
  const double p1 = _effect_param_1;
  switch (_effect) {
    case BUFFTYPE::POISONING:
    case BUFFTYPE::BURNING:
    case BUFFTYPE::POISONING_CRIT:
    case BUFFTYPE::BURNING_CRIT:
      _num = BattleCalculater::GetBuffDamage(*_caster, *_attach_role, p1, DamageEffectOf(_effect));
      break;
    case BUFFTYPE::RECOVERY:
      _num = BattleCalculater::GetBuffHeal(*_caster, *_attach_role, p1);
      break;
    case BUFFTYPE::BOOM:
      // Per mille of the caster's attack, rounded up: attack 1001 with parameter 1500 gives
      // 1501.5, so 1502.
      _num = std::ceil(_caster->GetATK() * p1 / 1000);
      break;
    case BUFFTYPE::SHIELD:
      _num = BattleCalculater::GetShield(*_caster, *_attach_role, p1);
      break;
    case BUFFTYPE::GOD:
    case BUFFTYPE::CLEAN_DEBUFF:
      _buff_manager->Refine();
      break;
    case BUFFTYPE::DISPEL:
      _buff_manager->Dispel();
      break;
    case BUFFTYPE::INC_DAMAGE_BY_ATK:
      // At the highest overlay nothing is added and the check gives no result, which
      // counts as a refusal.
      if (_overlay >= _max_overlay) return false;
      // The shares add up in _num. With a highest overlay of 3, the attach and two refreshes each
      // add one share, and later refreshes only renew the time.
      _num += std::ceil(_caster->GetATK() * p1 / 1000);
      break;
    // The remaining kinds keep the number given to the constructor or added through AddNum.
    default:
      break;
  }
  return true;
}

// Must list each kind that BuildAttrTable handles, as the table is built only for kinds accepted
// here. ANGER_CHANGE is included although it has no attribute, because its anger is moved during
// the build.
bool Buff::IsAttrBuff() const {
  switch (_effect) {
    case BUFFTYPE::ATK_CHANGE:
    case BUFFTYPE::DEF_CHANGE:
    case BUFFTYPE::HP_CHANGE:
    case BUFFTYPE::DMG_CHANGE:
    case BUFFTYPE::CRIT_CHANGE:
    case BUFFTYPE::DEC_CRIT_CHANGE:
    case BUFFTYPE::HIT_CHANGE:
    case BUFFTYPE::MISS_CHANGE:
    case BUFFTYPE::CRIT_DMG_CHANGE:
    case BUFFTYPE::DEC_CRIT_DMG_CHANGE:
    case BUFFTYPE::BLOCK_CHANGE:
    case BUFFTYPE::DIS_BLOCK_CHANGE:
    case BUFFTYPE::STRONG:
    case BUFFTYPE::SMARTER:
    case BUFFTYPE::HEAL_CHANGE:
    case BUFFTYPE::BE_HEAL_CHANGE:
    case BUFFTYPE::HEAL_CHANGE_GIVE_HP:
    case BUFFTYPE::POISON_DMG_CHANGE:
    case BUFFTYPE::POISON_DEF_CHANGE:
    case BUFFTYPE::BURNING_DMG_CHANGE:
    case BUFFTYPE::BURNING_DEF_CHANGE:
    case BUFFTYPE::CRIT_AND_CRIT_DAMAGE_CHANGE:
    case BUFFTYPE::INC_DAMAGE_BY_ATK:
    case BUFFTYPE::ANGER_CHANGE:
      return true;
    default:
      return false;
  }
}

// Builds the total for the present overlay, not the increase: a parameter of 50 gives 100 at
// overlay 2 and 150 at overlay 3.
void Buff::BuildAttrTable() {
  const double p1 = double(_effect_param_1) * _overlay;
  const double p2 = double(_effect_param_2) * _overlay;
  auto add = [this](int attr, double amount) { _attr_table.Add(attr, amount); };
  _attr_table.clear();
  switch (_effect) {
    case BUFFTYPE::ATK_CHANGE:
      add(HEROATTRTYPE::ATK_PERCENT, p1);
      break;
    case BUFFTYPE::DEF_CHANGE:
      add(HEROATTRTYPE::DEF_PERCENT, p1);
      break;
    case BUFFTYPE::HP_CHANGE:
      add(HEROATTRTYPE::HP_PERCENT, p1);
      break;
    case BUFFTYPE::DMG_CHANGE:
      add(HEROATTRTYPE::INC_DMG, p1);
      add(HEROATTRTYPE::DEC_DMG, p2);
      break;
    case BUFFTYPE::CRIT_CHANGE:
      add(HEROATTRTYPE::CRIT, p1);
      break;
    case BUFFTYPE::DEC_CRIT_CHANGE:
      add(HEROATTRTYPE::DEC_CRIT, p1);
      break;
    case BUFFTYPE::HIT_CHANGE:
      add(HEROATTRTYPE::HIT, p1);
      break;
    case BUFFTYPE::MISS_CHANGE:
      add(HEROATTRTYPE::MISS, p1);
      break;
    case BUFFTYPE::CRIT_DMG_CHANGE:
      add(HEROATTRTYPE::CRIT_DMG, p1);
      break;
    case BUFFTYPE::DEC_CRIT_DMG_CHANGE:
      add(HEROATTRTYPE::DEC_CRIT_DMG, p1);
      break;
    case BUFFTYPE::BLOCK_CHANGE:
      add(HEROATTRTYPE::BLOCK, p1);
      break;
    case BUFFTYPE::DIS_BLOCK_CHANGE:
      add(HEROATTRTYPE::DIS_BLOCK, p1);
      break;
    case BUFFTYPE::STRONG:
      add(HEROATTRTYPE::DEC_CRIT, p1);
      add(HEROATTRTYPE::BLOCK, p1);
      add(HEROATTRTYPE::DEC_DMG, p2);
      add(HEROATTRTYPE::MISS, p2);
      break;
    case BUFFTYPE::SMARTER:
      add(HEROATTRTYPE::DEC_CRIT, p1);
      add(HEROATTRTYPE::DEC_DMG, p1);
      add(HEROATTRTYPE::DEC_CRIT_DMG, p2);
      add(HEROATTRTYPE::MISS, p2);
      break;
    case BUFFTYPE::HEAL_CHANGE:
      add(HEROATTRTYPE::HEAL, p1);
      break;
    case BUFFTYPE::BE_HEAL_CHANGE:
    case BUFFTYPE::HEAL_CHANGE_GIVE_HP:
      add(HEROATTRTYPE::BE_HEAL, p1);
      break;
    case BUFFTYPE::POISON_DMG_CHANGE:
      add(HEROATTRTYPE::INC_POISON, p1);
      break;
    case BUFFTYPE::POISON_DEF_CHANGE:
      add(HEROATTRTYPE::DEC_POISON, p1);
      break;
    case BUFFTYPE::BURNING_DMG_CHANGE:
      add(HEROATTRTYPE::INC_BURN, p1);
      break;
    case BUFFTYPE::BURNING_DEF_CHANGE:
      add(HEROATTRTYPE::DEC_BURN, p1);
      break;
    case BUFFTYPE::CRIT_AND_CRIT_DAMAGE_CHANGE:
      add(HEROATTRTYPE::CRIT, p1);
      add(HEROATTRTYPE::CRIT_DMG, p2);
      break;
    case BUFFTYPE::INC_DAMAGE_BY_ATK:
      // Not multiplied by the overlay, since _num already holds the sum of the shares.
      add(HEROATTRTYPE::ATK, _num);
      break;
    case BUFFTYPE::ANGER_CHANGE:
      // No attribute: the anger moves once per build, and removal gives nothing back.
      if (_effect_param_1 > 0) {
        _attach_role->AddAnger(_effect_param_1, true);
      } else if (_effect_param_1 < 0) {
        _attach_role->SubAnger(-_effect_param_1);
      }
      break;
    default:
      break;
  }
}

void Buff::AttachAttrBuff() {
  // The old table has to be withdrawn before the build clears it; otherwise its amounts would stay
  // in the manager's sums for good.
  if (_has_attr_table) _buff_manager->RemoveBuffAttr(_attr_table);
  BuildAttrTable();
  _has_attr_table = true;
  _buff_manager->AddBuffAttr(_attr_table);
}

// Withdraws the stored amounts rather than computing them again, so exactly what was added is
// taken off. The flag makes a second call harmless to the sums.
void Buff::DetachAttrBuff() {
  if (_has_attr_table) _buff_manager->RemoveBuffAttr(_attr_table);
  _attr_table.clear();
  _has_attr_table = false;
}

bool Buff::RollTickCrit() const {
  // One draw is used whatever the rate is, and a negative rate counts as 0.
  const int draw = Draw(1000);
  return draw <= std::max(_caster->GetCritRate(), 0.0);
}

double Buff::TickAmount(bool crit) const {
  if (!crit) return _num;
  // Tick crit factor (our choice, shared with the server): the caster's crit damage rate as
  // skill hits use it, F = 1000 + CRIT_DMG per mille.
  const double factor = 1000 + _caster->GetCritDmg();
  // Rounded per stack, before the caller multiplies by the overlay: 101 with CRIT_DMG 500 gives
  // 151.5, so 152, and two stacks deal 304, not 303.
  return std::ceil(_num * factor / 1000);
}

// A tick that is held back, by death or by a state of the holder, uses no random draw, because the
// checks come before the roll. Damage kinds roll only in their _CRIT forms, whereas RECOVER rolls
// at each tick. The caster's crit values are read now, not at attach.
void Buff::UpdateOnSufferBeforeActor() {
  if (!_attached || _current_time < 0) return;
  HeroController& holder = *_attach_role;
  if (IsDamageTick(_effect)) {
    if (holder.IsDead() || holder.GetBuffMgr().IsGod()) return;
    bool crit = false;
    if (_effect == BUFFTYPE::POISONING_CRIT || _effect == BUFFTYPE::BURNING_CRIT) {
      crit = RollTickCrit();
    }
    holder.SubHp(TickAmount(crit) * _overlay, crit, false, 0, DAMAGE_EFFECT_TYPE::NORMAL, SKILL_OR_BUFF::BUFF,
                 _buff_id, _caster->GetId(), _caster->GetCamp());
  } else if (_effect == BUFFTYPE::RECOVER) {
    if (holder.IsDead() || holder.GetBuffMgr().GetLockHeal() || holder.GetBuffMgr().GetPetrified()) {
      return;
    }
    const bool crit = RollTickCrit();
    // A negative caster attack would make a negative heal; it counts as no heal.
    const double amount = std::max(TickAmount(crit) * _overlay, 0.0);
    holder.AddHp(amount,
                 HealSource{SKILL_OR_BUFF::BUFF, _buff_id, _caster->GetId(), _caster->GetCamp(), crit});
  }
}

bool Buff::Update() { return SubBuffTime(); }

bool Buff::SubBuffTime() {
  if (!_attached || _attach_role->IsDead() || _current_time < 0) return false;
  // The first count-down after an attach or a refresh is spared. With a time of 2, the first call
  // only clears the flag, the second leaves 1, and the third reaches 0, removes the buff and
  // returns true.
  if (_new_buff) {
    _new_buff = false;
    return false;
  }
  if (_current_time > 0) {
    --_current_time;
    _attach_role->GetRoleMgr().Packs().BuffChange(_attach_role->GetId(), _attach_role->GetCamp(), _buff_id,
                                                  _current_time, _overlay);
  }
  if (_current_time <= 0) {
    Remove();
    return true;
  }
  return false;
}

// Ends the effect but does not touch the holder's list; BuffManager takes the record out itself.
void Buff::Remove() {
  // It must be below zero, since the tick and the count-down test for a negative time to recognise
  // an ended record.
  _current_time = -1;
  _attach_role->GetRoleMgr().Packs().RemoveBuff(_attach_role->GetId(), _attach_role->GetCamp(), _buff_id);
  if (IsAttrBuff()) DetachAttrBuff();
  _num = 0;
}

void Buff::Refresh(HeroController* caster) {
  // Comes before the overlay grows, because INC_DAMAGE_BY_ATK compares the old overlay with the
  // limit. Raising it first would refuse the last share.
  CheckEffect();
  if (_max_overlay > 1 && _overlay < _max_overlay) {
    ++_overlay;
    if (IsAttrBuff()) AttachAttrBuff();
  }
  _current_time = _buff_time;
  _caster = caster;
  _new_buff = true;
  _attach_role->GetRoleMgr().Packs().BuffChange(_attach_role->GetId(), _attach_role->GetCamp(), _buff_id,
                                                _current_time, _overlay);
}

// A shield of 300 hit for 100 keeps 200 and answers {100, false}; a further 250 gets {200, true},
// leaving 50 for the caller. Damage equal to the points also counts as drained. An already empty
// shield answers {0, false}.
std::pair<double, bool> Buff::SubShield(double damage) {
  if (!IsActiveKind(BUFFTYPE::SHIELD) && !IsActiveKind(BUFFTYPE::EXCESSIVE_HEAL_SHIELD)) {
    return {0, false};
  }
  if (_num > damage) {
    _num -= damage;
    return {damage, false};
  }
  if (_num > 0) {
    const double absorbed = _num;
    _num = 0;
    return {absorbed, true};
  }
  return {0, false};
}

void Buff::CheckGetAnger() {
  if (!IsActiveKind(BUFFTYPE::GET_ANGER)) return;
  // The draw is made before the death check, so a dead holder still uses one up.
  const int draw = Draw(1000);
  if (draw <= _effect_param_1 && !_attach_role->IsDead()) {
    _attach_role->AddAnger(_effect_param_2, true);
  }
}

// Deals the amount fixed at attach or at the last refresh, without regard to overlay. Removing the
// bomb afterwards is left to BuffManager::GetBoomDamage.
void Buff::RunBoom() {
  _attach_role->SubHp(_num, false, false, 0, DAMAGE_EFFECT_TYPE::NORMAL, SKILL_OR_BUFF::BUFF, _buff_id,
                      _caster->GetId(), _caster->GetCamp());
}

double Buff::GetReflectDamage(double damage) const {
  if (!IsActiveKind(BUFFTYPE::REFLECT)) return 0;
  // Per mille, rounded up: 333 damage at 200 reflects 66.6, so 67.
  return std::ceil(damage * _effect_param_1 / 1000);
}

// Zero stands for no such active buff, which lets the manager simply take the largest answer over
// its list.
int Buff::GetDoubleDamageRate() const { return IsActiveKind(BUFFTYPE::DOUBLE_DMG) ? _effect_param_1 : 0; }

int Buff::GetDeathKillRate() const { return IsActiveKind(BUFFTYPE::DEATH_KILL) ? _effect_param_1 : 0; }

int Buff::GetMissHealFactor() const { return IsActiveKind(BUFFTYPE::MISS_HEAL) ? _effect_param_1 : 0; }

double Buff::GetBuffHealByDamage(double damage) const {
  if (!IsActiveKind(BUFFTYPE::HEAL_CHANGE_GIVE_HP)) return 0;
  // The second parameter is the healed share of the damage; the first is already in use as the
  // BE_HEAL bonus.
  return std::ceil(_effect_param_2 * damage / 1000);
}

int Buff::GetRebornHealFactor() const { return IsActiveKind(BUFFTYPE::REBORN) ? _effect_param_1 : 0; }

double Buff::GetDecDmgByEffect() const {
  if (!IsActiveKind(BUFFTYPE::INC_DAMAGE_BY_EFFECT)) return 0;
  // The first parameter names the effect to count, and each overlay counts: records with overlays
  // 2 and 1 and a second parameter of 30 give 90.
  return double(_buff_manager->GetBuffCountByEffect(_effect_param_1)) * _effect_param_2;
}

}  // namespace fight
