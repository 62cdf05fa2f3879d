/*
 * Turns attribute records and a skill's factor into damage, heal and shield amounts, holding no
 * state. Factors count in percent and rates in thousandths. The forms taking fighters fetch fresh
 * records and pass them to the record formulas.
 */
#include "fight/BattleCalculater.h"

#include <cmath>

#include "fight/BattleEnums.h"
#include "fight/FightLog.h"
#include "fight/HeroController.h"

namespace fight {

// ATK 1000 against DEF 400 at factor 150 gives 900; a critical hit with 500 more CRIT_DMG than the
// defender's DEC_CRIT_DMG makes it 1350. A factor of 0 or less leaves the difference unscaled.
double BattleCalculater::GetDamage(const AttrTable& attacker, const AttrTable& defender, bool is_crit,
                                   bool is_block, double factor, double /*extra*/, int /*effect_type*/) {
  double damage = attacker.ATK - defender.DEF;
  if (factor > 0) damage = damage * factor / 100;
  if (is_block) damage = damage * 0.5;
  if (is_crit) damage = damage * (1 + max(attacker.CRIT_DMG - defender.DEC_CRIT_DMG, 0) / 1000);
  // Damage reduction can take away three quarters at most: a DEC_DMG lead of 900 would leave 0.1,
  // so 0.25 applies.
  damage = damage * max(1 + (attacker.INC_DMG - defender.DEC_DMG) / 1000, 0.25);
  // Also catches a defence above the attack, where the product is negative.
  if (damage < 1) damage = 1;
  return std::ceil(damage);
}

double BattleCalculater::GetHeal(const AttrTable& healer, const AttrTable& target, bool is_crit, double factor,
                                 double extra) {
  double heal = (healer.ATK * factor / 100 + extra) * (healer.HEAL + target.BE_HEAL) / 1000;
  if (is_crit) heal = heal * (1 + healer.CRIT_DMG / 1000);
  return std::ceil(heal);
}

// Ignores the holder's DEF and has no lower limit on the rate, only the minimum of 1.
double BattleCalculater::BuffDamage(const AttrTable& caster, const AttrTable& holder, double factor) {
  double damage = caster.ATK * factor / 100;
  damage = damage * (1000 + caster.INC_DMG - holder.DEC_DMG) / 1000;
  if (damage < 1) damage = 1;
  return std::ceil(damage);
}

// The factor is divided first here, unlike in Shield(): with ATK 100, factor 110 and heal rates
// summing to 1000, this gives 111 and Shield() 110.
double BattleCalculater::BuffHeal(const AttrTable& caster, const AttrTable& holder, double factor) {
  return std::ceil(caster.ATK * (factor / 100) * (caster.HEAL + holder.BE_HEAL) / 1000);
}

double BattleCalculater::Shield(const AttrTable& caster, double factor) { return std::ceil(caster.ATK * factor / 100); }

double BattleCalculater::GetBuffDamage(HeroController& caster, HeroController& holder, double factor,
                                       int /*effect_type*/) {
  const double damage = BuffDamage(caster.GetAttrTable(), holder.GetAttrTable(), factor);
  FIGHT_DEBUG("caster_id:%d, caster_camp:%d, suffer_id:%d, suffer_camp:%d, damage:%d", caster.GetId(),
                  caster.GetCamp(), holder.GetId(), holder.GetCamp(), FightLog::Int(damage));
  return damage;
}

double BattleCalculater::GetBuffHeal(HeroController& caster, HeroController& holder, double factor) {
  const double heal = BuffHeal(caster.GetAttrTable(), holder.GetAttrTable(), factor);
  FIGHT_DEBUG("caster_id:%d, caster_camp:%d, suffer_id:%d, suffer_camp:%d, heal:%d", caster.GetId(),
                  caster.GetCamp(), holder.GetId(), holder.GetCamp(), FightLog::Int(heal));
  return heal;
}

double BattleCalculater::GetShield(HeroController& caster, HeroController& /*holder*/, double factor) {
  return Shield(caster.GetAttrTable(), factor);
}

}  // namespace fight
