/*
 * Carries out one cast of a skill. DoSkill goes through the main targets and resolves each as a
 * hit or a heal, depending on the row's target type; CastFinish then settles the caster's side and
 * hands out the buffs. Damage dealt, healing owed and damage reflected add up in the command
 * across hits, and CastFinish pays them out. Chances are drawn from the battle's one random
 * sequence in a fixed order, so adding, dropping or moving a draw changes the draws that follow.
 */
#include "fight/SkillCommand.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "fight/AttrTable.h"
#include "fight/BattleCalculater.h"
#include "fight/BattleDataError.h"
#include "fight/BattleEnums.h"
#include "fight/BuffManager.h"
#include "fight/FightPackManager.h"
#include "fight/HeroController.h"
#include "fight/RoleManager.h"
#include "fight/SpecialManager.h"
#include "fight/StuntType.h"
#include "fight/TargetType.h"
#include "fight/TriggerRecord.h"

namespace fight {

namespace {

const SkillRow& RowOf(HeroController& caster, int skill_id) {
  const SkillRow* row = SkillCommand::GetSkillInfo(caster.GetRoleMgr().Tables(), skill_id);
  // Throws instead of returning null, so construction stops before the other members read the row.
  if (!row) throw BattleDataError("unknow skill id" + std::to_string(skill_id));
  return *row;
}

// A draw equal to the rate succeeds, and a draw is used up even when the rate is 0. Callers pass
// 1000 for hit, crit and block and 100 for the rest.
bool Chance(RoleManager& roles, int n, double rate) { return roles.random(n) <= rate; }

// A defender that evaded a hit, or blocked one and lives, may heal by its miss-heal buff.
void MissHeal(HeroController& defender, const AttrTable& snapshot) {
  auto [rate, buff_id] = defender.GetBuffMgr().GetMissHealBuffFactor();
  if (rate <= 0) return;
  if (!Chance(defender.GetRoleMgr(), 100, rate)) return;
  // The rate serves twice, as the chance and as the percentage of ATK healed: rate 25 with ATK
  // 1010 heals 252.5, rounded up to 253.
  defender.AddHp(std::ceil(snapshot.ATK * rate / 100),
                 HealSource{SKILL_OR_BUFF::BUFF, buff_id, defender.GetId(), defender.GetCamp(), false});
}

}  // namespace

SkillCommand::SkillCommand(HeroController& caster, int skill_id, int strike_back_depth)
    : _caster(caster),
      _skill_id(skill_id),
      _strike_back_depth(strike_back_depth),
      _row(RowOf(caster, skill_id)),
      _skill_damage_factor(_row.hurt_factor),
      _buff_rates(_row.buff_dex),
      _buff_ids(_row.buff_id),
      _param1(_row.param1),
      _param2(_row.param2) {}

const SkillRow* SkillCommand::GetSkillInfo(const BattleTables& tables, int skill_id) {
  return tables.FindSkill(skill_id);
}

// Returns the parameter of the slot holding this kind, or 0 when neither does, so callers read 0
// as absent. If both slots hold it, the first counts.
int SkillCommand::Stunt(int kind) const {
  if (kind == _row.stunt_id1) return _param1;
  if (kind == _row.stunt_id2) return _param2;
  return 0;
}

void SkillCommand::DoSkill(int current_stage) {
  // The caster's death is tested only here; if it falls during the loop, the remaining targets are
  // still resolved.
  if (_caster.IsDead()) return;
  _current_stage = current_stage;
  const int type = _row.main_target;
  // The length is fixed when the loop starts; targets that died meanwhile are skipped.
  const size_t count = _main_targets.size();
  for (size_t i = 0; i < count; ++i) {
    HeroController& target = *_main_targets[i];
    if (target.IsDead()) continue;
    if (IsEnemyTargetType(type)) {
      // A target under IsGod is skipped whole: no draws, no miss pack, no combo change.
      if (!target.GetBuffMgr().IsGod()) ResolveEnemy(target);
    } else if (IsFriendTargetType(type)) {
      ResolveFriend(target);
    }
  }
}

// Lets the caster's specials adjust the attacker table and the defender's specials the snapshot,
// both copies made for this hit. The return value is in thousandths of the damage: 50 on a hit of
// 2000 adds 100 to _reflect.
double SkillCommand::AttackTimeModifiers(HeroController& defender, AttrTable& attacker, AttrTable& snapshot) {
  SpecialManager& own = _caster.GetSpecialMgr();
  if (_caster.IsFirstAct()) own.GetFirstActAttr(attacker);
  if (defender.IsFirstAct()) own.GetTargetFirstActAttr(attacker);
  own.GetAttrByTargetAnger(attacker, defender.GetAnger());
  own.GetAttrByTargetHpPercent(attacker, defender.GetCurrentHpPercent());
  // The caster itself is not a mate, so four living fighters in the camp give 3.
  const int mates = _caster.GetRoleMgr().GetAliveCount(_caster.GetCamp()) - 1;
  if (mates > 0) own.GetAliveCountAttr(attacker, mates);
  double return_share = own.GetAttrByHpCompare(attacker, _caster.GetCurrentHp(), defender.GetCurrentHp());
  return_share += own.CheckEnemyBuff(attacker, defender);

  SpecialManager& theirs = defender.GetSpecialMgr();
  theirs.GetAttrByAttackerAnger(snapshot, _caster.GetAnger());
  theirs.GetAttrByAttackerHpPercent(snapshot, _caster.GetCurrentHpPercent());
  theirs.CheckAttackerBuff(snapshot, _caster);
  theirs.CheckAttackerSkillEffect(snapshot, _row.effect_type);
  return return_share;
}

void SkillCommand::ResolveEnemy(HeroController& defender) {
  RoleManager& roles = _caster.GetRoleMgr();
  AttrTable attacker = _caster.GetAttrTable();
  AttrTable snapshot = defender.GetAttrTable();
  const double return_share = AttackTimeModifiers(defender, attacker, snapshot);
  const bool kill_all = Stunt(STUNTTYPE::KILLALL) > 0;
  const bool petrified = defender.GetBuffMgr().GetPetrified();

  // The stunt bonuses are added after the floor at 0 and so count in full: HIT 100 against MISS
  // 300 with ADDHIT 50 gives 50 in 1000.
  const double hit_rate =
      std::max(attacker.HIT - snapshot.MISS, 0.0) + Stunt(STUNTTYPE::ADDHIT) + Stunt(STUNTTYPE::ADDHITCRIT);
  // Chance stands first so that its draw is used up even when petrified or kill_all decides the
  // hit; behind them, short-circuiting would skip it. The crit and block lines keep the same
  // order.
  const bool hit = Chance(roles, 1000, hit_rate) || petrified || kill_all;
  if (!hit) {
    roles.ClearCampCombo(_caster.GetCamp());
    roles.Packs().AttackMiss(defender.GetId(), defender.GetCamp());
    MissHeal(defender, snapshot);
    // A miss ends here, so an evaded hit brings no anger loss and no strike back.
    return;
  }
  const double crit_rate = std::max(attacker.CRIT - snapshot.DEC_CRIT, 0.0) + Stunt(STUNTTYPE::ADDCRIT) +
                           Stunt(STUNTTYPE::ADDHITCRIT);
  const bool crit = Chance(roles, 1000, crit_rate) || kill_all;
  const double block_rate = std::max(snapshot.BLOCK - attacker.DIS_BLOCK, 0.0);
  const bool blocked = Chance(roles, 1000, block_rate) && !petrified && !kill_all;

  // A skill without a hurt factor deals no damage but has still made its three draws and can apply
  // the last-release effects.
  if (_skill_damage_factor > 0) Damage(defender, attacker, snapshot, crit, blocked, return_share);
  if (IsLastRelease()) LastReleaseEffects(defender);
  defender.GetBuffMgr().CheckGetAngerBuff();
}

void SkillCommand::Damage(HeroController& defender, const AttrTable& attacker, const AttrTable& snapshot,
                          bool crit, bool blocked, double return_share) {
  RoleManager& roles = _caster.GetRoleMgr();
  double damage = BattleCalculater::GetDamage(attacker, snapshot, crit, blocked, _skill_damage_factor, 0,
                                              _row.effect_type);
  if (Stunt(STUNTTYPE::KILLALL) > 0) {
    // Replaces the computed damage and skips the bonuses with their draws; the cap and the repeat
    // reduction below still apply.
    damage = 99999999;
  } else {
    const int last_hit = Stunt(STUNTTYPE::LASTHIT);
    if (last_hit != 0 && IsLastRelease()) damage = damage * last_hit;
    const int hp_low = Stunt(STUNTTYPE::HPLOWHURT);
    // With parameter 2 and the defender at 0.25 of its HP, the factor is 1 + 2 * 0.75 = 2.5; at
    // full HP it is 1.
    if (hp_low > 0) damage = damage * (1 + hp_low * (1 - defender.GetCurrentHpPercent()));
    const int our_hp_low = Stunt(STUNTTYPE::OURHPLOWHURT);
    if (our_hp_low > 0) {
      damage = damage * (1 + our_hp_low * (1 - _caster.GetCurrentHpPercent()));
    }
    const int double_rate = _caster.GetBuffMgr().GetDoubleDamageBuffRate();
    if (double_rate > 0 && Chance(roles, 100, double_rate)) damage = damage * 2;
    const int death_rate = _caster.GetBuffMgr().GetDeathKillBuffRate();
    // Replaces everything multiplied so far, while the strip share below is still added on top.
    if (death_rate > 0 && Chance(roles, 100, death_rate)) damage = defender.GetCurrentHp();
    const int strip = Stunt(STUNTTYPE::SUBSTRRIPHPRATE);
    if (strip != 0) damage = damage + std::ceil(defender.GetMaxHp() * double(strip) / 100);
  }
  // The cap limits what this whole cast takes, counting its damage to other fighters too.
  const double total = _total_damage;
  // With 300 dealt before, a hit of 500 and a limit of 600 for the cast, 300 remain. A cast
  // already past its limit gives a negative rest, which the next line lifts to 0.
  damage = defender.GetSpecialMgr().GetMaxLoseHp(total + damage, defender.GetMaxHp()) - total;
  if (damage < 0) damage = 0;
  const int reduce = Stunt(STUNTTYPE::REDUCE);
  const int pos = defender.GetId();
  // The first hit of this cast on a position counts in full and later ones at reduce percent, so
  // with 50 a second hit of 1000 becomes 500.
  if (reduce > 0 && pos >= 1 && pos <= 6) {
    if (_hit_once[pos]) {
      damage = damage * reduce / 100;
    } else {
      _hit_once[pos] = true;
    }
  }
  // Rounded up once, after all factors, so the HP loss, the combo and the running total use the
  // same whole number.
  damage = std::ceil(damage);

  defender.SubHp(damage, crit, blocked, 0, 0, SKILL_OR_BUFF::SKILL, _skill_id, _caster.GetId(),
                 _caster.GetCamp());
  _total_damage += damage;
  if (defender.IsDead()) {
    _caster.GetSpecialMgr().Trigger(TriggerPoint::KILL_ENEMY);
    defender.GetSpecialMgr().Trigger(TriggerPoint::AFTER_DIE, nullptr, &_caster);
  }
  roles.CampCombo(_caster.GetCamp(), damage);
  // Healing and reflection owed to the caster are only collected here, so they do not change its
  // HP between targets.
  _caster_heal += defender.GetBuffMgr().GetBuffHealByDamage(damage);
  if (!defender.IsDead()) defender.GetBuffMgr().GetBoomDamage(_caster.GetId(), _caster.GetCamp());
  _reflect += defender.GetBuffMgr().GetReflectBuffDamage(damage) + damage * return_share / 1000;
  defender.GetSpecialMgr().CheckReflectDamage(_caster, damage);
  if (blocked && !defender.IsDead()) {
    MissHeal(defender, snapshot);
    defender.GetSpecialMgr().Trigger(TriggerPoint::AFTER_BLOCK);
  }
}

void SkillCommand::LastReleaseEffects(HeroController& defender) {
  LoseAnger(defender);
  defender.GetSpecialMgr().CheckAttrAfterHurt(_caster, _row.effect_type);
  if (defender.GetSpecialMgr().CheckStrikeBack()) StrikeBack(defender);
}

// Only the first anger stunt found counts, even if its draw then fails. For LOSSANGER the
// parameter is the amount and the chance is 100; for the other three it is the chance.
void SkillCommand::LoseAnger(HeroController& defender) {
  int amount = 0;
  int chance = 0;
  if (int p = Stunt(STUNTTYPE::LOSSANGER); p != 0) {
    amount = p;
    chance = 100;
  } else if (int p = Stunt(STUNTTYPE::CLEAR_ANGER); p != 0) {
    amount = ANGERTYPE::MAXANGER;
    chance = p;
  } else if (int p = Stunt(STUNTTYPE::LOSSANGER_TWO); p != 0) {
    amount = 2;
    chance = p;
  } else if (int p = Stunt(STUNTTYPE::LOSSANGER_ONE); p != 0) {
    amount = 1;
    chance = p;
  }
  if (chance <= 0) return;
  // Draws even at chance 100 and for a dead defender, whose anger is then left alone though the
  // caster may still gain its attributes.
  if (!Chance(_caster.GetRoleMgr(), 100, chance)) return;
  if (amount > 0) {
    if (!defender.IsDead()) defender.SubAnger(amount);
    const int type = _row.skill_type;
    if (type == SKILLTYPE::ANGER || type == SKILLTYPE::MORLBALL) {
      _caster.GetSpecialMgr().AddAttrByStuntAnger(amount);
    }
  } else if (amount < 0) {
    if (!defender.IsDead()) defender.SubAnger(-amount);
  }
}

// The defender answers with its normal skill as a nested command one level deeper. That strike can
// be answered in turn, so the depth limit ends an endless exchange. Only DoSkill is called, so the
// strike hands out no buffs.
void SkillCommand::StrikeBack(HeroController& defender) {
  if (_strike_back_depth >= kMaxStrikeBackDepth) {
    throw BattleDataError("strike backs nested deeper than " + std::to_string(kMaxStrikeBackDepth));
  }
  SkillCommand strike(defender, defender.GetNormalSkillID(), _strike_back_depth + 1);
  strike.SetMainTargets({&_caster});
  strike.DoSkill(1);
}

void SkillCommand::ResolveFriend(HeroController& target) {
  RoleManager& roles = _caster.GetRoleMgr();
  AttrTable healer = _caster.GetAttrTable();
  AttrTable snapshot = target.GetAttrTable();
  // Stands before the return below, so even a friendly skill that heals nothing ends the
  // opponents' combo.
  roles.ClearCampCombo(roles.GetOpponentCamp(_caster.GetCamp()));
  if (_skill_damage_factor <= 0) return;
  _caster.GetSpecialMgr().CheckHeal(healer, target.GetCurrentHpPercent(), target.GetId());
  const double crit_rate =
      std::max(healer.CRIT, 0.0) + Stunt(STUNTTYPE::ADDCRIT) + Stunt(STUNTTYPE::ADDHITCRIT);
  // Drawn before the heal locks are tested, so a locked target uses up its draw too.
  const bool crit = Chance(roles, 1000, crit_rate);
  const double heal = BattleCalculater::GetHeal(healer, snapshot, crit, _skill_damage_factor, 0);
  if (heal <= 0 || target.GetBuffMgr().GetLockHeal() || target.GetBuffMgr().GetPetrified()) {
    return;
  }
  // Measured before AddHp changes it: with 200 HP missing, a heal of 500 leaves 300 as excess.
  const double lost = target.GetMaxHp() - target.GetCurrentHp();
  target.AddHp(heal, HealSource{SKILL_OR_BUFF::SKILL, _skill_id, _caster.GetId(), _caster.GetCamp(), crit});
  if (heal > lost) _caster.GetSpecialMgr().CheckExcessiveHeal(target, heal - lost);
}

void SkillCommand::CastFinish() {
  // Dispelling precedes BuffSlots, so a buff this cast gives the caster is not removed by it.
  if (int dispel = Stunt(STUNTTYPE::SELFDISPEL); dispel != 0) {
    _caster.GetBuffMgr().RemoveBuff(dispel);
  }
  if (int back = Stunt(STUNTTYPE::BACKANGER); back > 0) {
    _caster.AddAnger(back, false);
  } else if (back < 0) {
    // A negative amount given to the loss raises the anger, past every cap.
    _caster.SubAnger(back);
  }
  if (int vampirism = Stunt(STUNTTYPE::VAMPIRISM); vampirism > 0) {
    _caster.AddHp(std::max(_total_damage * vampirism / 100, 0.0),
                  HealSource{SKILL_OR_BUFF::SKILL, _skill_id, _caster.GetId(), _caster.GetCamp(), false});
  }
  BuffSlots();
  // Reflected damage comes before the collected healing, and death is tested again in between: a
  // caster killed by the reflection is not healed.
  if (_reflect > 0 && !_caster.IsDead()) {
    _caster.SubHp(_reflect, false, false, 0, DAMAGE_EFFECT_TYPE::NORMAL, SKILL_OR_BUFF::BUFF, 0, 0, 0);
  }
  if (_caster_heal > 0 && !_caster.IsDead()) _caster.AddHp(_caster_heal, HealSource{});
}

void SkillCommand::BuffSlots() {
  RoleManager& roles = _caster.GetRoleMgr();
  for (int slot = 0; slot < 3; ++slot) {
    const int buff_id = _buff_ids[slot];
    if (buff_id <= 0 || _row.buff_target[slot] <= 0) continue;
    if (!_buff_targets[slot] || _buff_targets[slot]->empty()) continue;
    // Works on a copy, so the loop does not depend on the member list staying unchanged while
    // buffs are added.
    const RoleList list = *_buff_targets[slot];
    for (HeroController* role : list) {
      if (role->IsDead()) continue;
      // The draw precedes the IsGod test, so a target under it still uses one, while a dead target
      // uses none.
      if (Chance(roles, 100, _buff_rates[slot]) && !role->GetBuffMgr().IsGod()) {
        role->AddBuff(&_caster, buff_id);
      }
    }
  }
}

}  // namespace fight
