// Trait queries consulted during casts and attribute reads.
#include <cmath>

#include "fight/AttrTable.h"
#include "fight/BattleEnums.h"
#include "fight/BuffManager.h"
#include "fight/HeroController.h"
#include "fight/RoleManager.h"
#include "fight/SkillCommand.h"
#include "fight/SpecialManager.h"

namespace fight {

namespace S = SPECIALTYPE;

namespace {

// Steps of HP lost for ADD_ATTR_UNDERBLEEDING, or 0 when the condition does not hold. A row
// with param1 of 0 or less is invalid data and gives nothing.
double BleedingSteps(const SpecialRow& row, double hp_share) {
  // Also keeps the division below away from zero.
  if (row.param1 <= 0) return 0;
  const double lost = 1 - hp_share;
  // The loss must exceed one step, not just reach it: with param1 250, a share of 0.75 loses
  // exactly 0.25 and gives 0. The negated form also returns 0 when the share is not a number.
  if (!(lost > row.param1 / 1000.0)) return 0;
  // Only whole steps count: param1 100 and a share of 0.65 lose 350 thousandths, which makes 3
  // steps.
  return std::floor(lost * 1000 / row.param1);
}

}  // namespace

double SpecialManager::GetSpecialAddonIncDmg() const {
  // Spares the anger and HP reads for fighters without such traits. The test must name every kind
  // summed below; one left out would be ignored in a fighter that has no other kind from the list.
  if (!Has(S::ADD_DMG_SELFANGERMORE) && !Has(S::ADD_DMG_SELFANGERLESS) && !Has(S::ADD_DMG_SELFHPMORE) &&
      !Has(S::ADD_DMG_SELFHPLESS) && !Has(S::ADD_ATTR_UNDERBLEEDING)) {
    return 0;
  }
  const double anger = _hero.GetAnger();
  const double share = _hero.GetCurrentHpPercent();
  double sum = 0;
  for (const SpecialRow* r : Of(S::ADD_DMG_SELFANGERMORE)) {
    // Both anger comparisons are strict, so anger equal to param1 satisfies neither the "more" nor
    // the "less" kind.
    if (anger > r->param1) sum += r->param2;
  }
  for (const SpecialRow* r : Of(S::ADD_DMG_SELFANGERLESS)) {
    if (anger < r->param1) sum += r->param2;
  }
  for (const SpecialRow* r : Of(S::ADD_DMG_SELFHPMORE)) {
    // The HP share is a fraction and param1 is in thousandths: 500 means above half.
    if (share > r->param1 / 1000.0) sum += r->param2;
  }
  for (const SpecialRow* r : Of(S::ADD_DMG_SELFHPLESS)) {
    if (share < r->param1 / 1000.0) sum += r->param2;
  }
  for (const SpecialRow* r : Of(S::ADD_ATTR_UNDERBLEEDING)) {
    // Bleeding rows serve both add-ons: param2 per step here, param3 per step in
    // GetSpecialAddonDecDmg. Three steps with param2 20 add 60.
    sum += r->param2 * BleedingSteps(*r, share);
  }
  return sum;
}

double SpecialManager::GetSpecialAddonDecDmg() const {
  // The same shortcut as in GetSpecialAddonIncDmg, and it must likewise match the kinds summed
  // below.
  if (!Has(S::ADD_DECDMG_SELFANGERMORE) && !Has(S::ADD_DECDMG_SELFHPMORE) && !Has(S::ADD_DECDMG_SELFHPLESS) &&
      !Has(S::ADD_ATTR_UNDERBLEEDING)) {
    return 0;
  }
  const double anger = _hero.GetAnger();
  const double share = _hero.GetCurrentHpPercent();
  double sum = 0;
  for (const SpecialRow* r : Of(S::ADD_DECDMG_SELFANGERMORE)) {
    if (anger > r->param1) sum += r->param2;
  }
  for (const SpecialRow* r : Of(S::ADD_DECDMG_SELFHPMORE)) {
    if (share > r->param1 / 1000.0) sum += r->param2;
  }
  for (const SpecialRow* r : Of(S::ADD_DECDMG_SELFHPLESS)) {
    if (share < r->param1 / 1000.0) sum += r->param2;
  }
  for (const SpecialRow* r : Of(S::ADD_ATTR_UNDERBLEEDING)) {
    sum += r->param3 * BleedingSteps(*r, share);
  }
  return sum;
}

double SpecialManager::UnderDebuffAttr(int attr_id) const {
  // The header has already checked that a trait exists; the holder must also carry a debuff at the
  // moment of the read, so the bonus comes and goes with it.
  if (!_hero.GetBuffMgr().HasDebuff()) return 0;
  double sum = 0;
  for (const SpecialRow* r : Of(S::ADD_ATTR_UNDERDEBUFF)) {
    if (r->param1 == attr_id) sum += r->param2;
  }
  return sum;
}

void SpecialManager::CheckSkillSpecial(SkillCommand& skill_cmd) const {
  const int type = skill_cmd.GetSkillType();
  // Per kind, only the trait with the greatest id among those for this skill type acts.
  auto kept = [&](int kind) -> const SpecialRow* {
    const SpecialRow* best = nullptr;
    for (const SpecialRow* r : Of(kind)) {
      // Strictly greater, so between equal ids the row met first stays.
      if (r->param1 == type && (!best || r->config_id > best->config_id)) best = r;
    }
    return best;
  };
  // The three kinds are settled separately, so one skill can get a change from each of them.
  if (const SpecialRow* r = kept(S::MODIFY_SKILL_EFFECT_ALL)) {
    skill_cmd.AddDamageFactor(r->param2);
    skill_cmd.AddBuffRate(0, r->param3);
  }
  if (const SpecialRow* r = kept(S::MODIFY_SKILL_STUNT_ALL)) {
    skill_cmd.AddStuntParams(r->param2, r->param3);
  }
  if (const SpecialRow* r = kept(S::MODIFY_SKILL_BUFF_ALL)) {
    // A value of 0 or less leaves that buff id as it was, so a row can replace either one alone.
    if (r->param2 > 0) skill_cmd.SetBuffId(0, r->param2);
    if (r->param3 > 0) skill_cmd.SetBuffId(1, r->param3);
  }
}

void SpecialManager::GetFirstActAttr(AttrTable& t) const {
  // Whether this is a first attack is not tested here; the caller must ask only when it is. Both
  // kinds feed INC_DMG and CRIT alike and differ in where param3 goes.
  for (const SpecialRow* r : Of(S::ADD_DMG_FIRSTATTACK)) {
    t.INC_DMG += r->param1;
    t.CRIT += r->param2;
    t.CRIT_DMG += r->param3;
  }
  for (const SpecialRow* r : Of(S::ADD_HIT_FIRSTATTACK)) {
    t.INC_DMG += r->param1;
    t.CRIT += r->param2;
    t.HIT += r->param3;
  }
}

void SpecialManager::GetTargetFirstActAttr(AttrTable& t) const {
  // As in GetFirstActAttr, the condition is the caller's to check: every row is added
  // unconditionally.
  for (const SpecialRow* r : Of(S::TARGET_NOT_ACT_ADD_DMG_ATTACKING)) t.INC_DMG += r->param1;
}

void SpecialManager::GetAttrByTargetAnger(AttrTable& t, double target_anger) const {
  for (const SpecialRow* r : Of(S::TARGET_ANGER_MORE_ADD_DMG_ATTACKING)) {
    // Anger equal to param1 gives nothing from either loop.
    if (target_anger > r->param1) t.INC_DMG += r->param2;
  }
  for (const SpecialRow* r : Of(S::TARGET_ANGER_LESS_ADD_DMG_ATTACKING)) {
    if (target_anger < r->param1) t.INC_DMG += r->param2;
  }
}

void SpecialManager::GetAttrByTargetHpPercent(AttrTable& t, double hp_percent) const {
  for (const SpecialRow* r : Of(S::TARGET_HP_MORE_ADD_DMG_ATTACKING)) {
    // `hp_percent` is a fraction despite its name, hence the division: param1 700 asks for more
    // than 0.7.
    if (hp_percent > r->param1 / 1000.0) t.INC_DMG += r->param2;
  }
  for (const SpecialRow* r : Of(S::TARGET_HP_LESS_ADD_DMG_ATTACKING)) {
    if (hp_percent < r->param1 / 1000.0) t.INC_DMG += r->param2;
  }
  for (const SpecialRow* r : Of(S::TARGET_HP_MORE_ADD_CRIT_ATTACKING)) {
    if (hp_percent > r->param1 / 1000.0) {
      t.CRIT += r->param2;
      t.CRIT_DMG += r->param3;
    }
  }
}

void SpecialManager::GetAliveCountAttr(AttrTable& t, int alive_count) const {
  // A negative count would turn the bonus into a penalty.
  if (alive_count <= 0) return;
  for (const SpecialRow* r : Of(S::ADD_CRIT_OUR_ALIVE_ATTACKING)) {
    // Grows with the count: param1 30 with 4 alive adds 120. The conversion to double comes first,
    // so the product cannot overflow an int.
    t.CRIT += double(r->param1) * alive_count;
    t.CRIT_DMG += double(r->param2) * alive_count;
  }
}

double SpecialManager::GetAttrByHpCompare(AttrTable& t, double attacker_hp, double defender_hp) const {
  double share = 0;
  for (const SpecialRow* r : Of(S::TARGET_HP_MORE_VAMPIRISM_LESS_ADDDMG_ATTACKING)) {
    // Equal HP counts as the attacker being ahead: the row then gives a share and no damage bonus.
    if (attacker_hp >= defender_hp) {
      share = r->param1;  // the last acting trait decides
    } else {
      t.INC_DMG += r->param2;
    }
  }
  // The share is param1 unscaled, or 0 when no row set it.
  return share;
}

double SpecialManager::CheckEnemyBuff(AttrTable& t, HeroController& defender) const {
  double share = 0;
  const BuffManager& buffs = defender.GetBuffMgr();
  for (const SpecialRow* r : Of(S::TARGET_HAS_BUFF_VAMPIRISM_AFTERACT)) {
    // A later match replaces the share instead of adding to it; one buff with the effect is
    // enough.
    if (buffs.GetBuffCountByEffect(r->param1) > 0) share = r->param2;
  }
  for (const SpecialRow* r : Of(S::TARGET_HAS_BUFF_ADD_DMG_DURINGFIGHT)) {
    const int stacks = buffs.GetBuffCountByEffect(r->param1);
    if (stacks > 0) {
      // Here the number of buffs multiplies the bonus: 3 of them with param2 10 and param3 20 add
      // 30 to CRIT and 60 to INC_DMG.
      t.CRIT += double(stacks) * r->param2;
      t.INC_DMG += double(stacks) * r->param3;
    }
  }
  return share;
}

void SpecialManager::GetAttrByAttackerAnger(AttrTable& t, double attacker_anger) const {
  for (const SpecialRow* r : Of(S::TARGET_ANGER_MORE_DEC_DMG_BEFOREUNDERATTACK)) {
    if (attacker_anger > r->param1) t.DEC_DMG += r->param2;
  }
}

void SpecialManager::GetAttrByAttackerHpPercent(AttrTable& t, double hp_percent) const {
  for (const SpecialRow* r : Of(S::TARGET_HP_MORE_DEC_DMG_BEFOREUNDERATTACK)) {
    if (hp_percent > r->param1 / 1000.0) t.DEC_DMG += r->param2;
  }
  for (const SpecialRow* r : Of(S::TARGET_HP_LESS_DEC_DMG_BEFOREUNDERATTACK)) {
    if (hp_percent < r->param1 / 1000.0) t.DEC_DMG += r->param2;
  }
}

void SpecialManager::CheckAttackerBuff(AttrTable& t, HeroController& attacker) const {
  for (const SpecialRow* r : Of(S::TARGET_HAS_BUFF_DEC_DMG_BEFOREUNDERATTACK)) {
    // Only presence matters, unlike the damage loop of CheckEnemyBuff: several buffs with the
    // effect still add param2 once.
    if (attacker.GetBuffMgr().GetBuffCountByEffect(r->param1) > 0) t.DEC_DMG += r->param2;
  }
}

void SpecialManager::CheckAttackerSkillEffect(AttrTable& t, int effect_type) const {
  for (const SpecialRow* r : Of(S::TARGET_SKILL_EFFECT_DEC_DMG_BEFOREUNDERATTACK)) {
    // A row names up to two effect types and adds param3 once, even if both are the same.
    if (r->param1 == effect_type || r->param2 == effect_type) t.DEC_DMG += r->param3;
  }
}

double SpecialManager::GetMaxLoseHp(double damage, double max_hp) const {
  double result = damage;
  for (const SpecialRow* r : Of(S::DEC_DAMAGE_HP_LIMIT_UNDERATTACKING)) {
    // Each row caps the loss at thousandths of max_hp and the lowest cap wins, whatever the order.
    // With max_hp 10000 and rows of 300 and 200, 2500 damage becomes 2000.
    const double cap = r->param1 * max_hp / 1000;
    if (result > cap) result = cap;
  }
  return result;
}

void SpecialManager::CheckReflectDamage(HeroController& attacker, double damage) {
  for (const SpecialRow* r : Of(S::REFLECTING_DMG_AFTERUNDERATTACK)) {
    if (_hero.IsDead()) continue;  // a dead holder draws nothing
    // The draw comes before the attacker's death test, so a dead attacker still uses up a random
    // number. Swapping the two would shift later draws.
    if (Draw(1000) > r->param1 || attacker.IsDead()) continue;
    Log(*r);
    // Rounded up, so a small hit still reflects something: 333 damage at param2 100 returns 34.
    // The hit may kill the attacker, which is why each row tests for death again.
    attacker.SubHp(std::ceil(damage * r->param2 / 1000), false, false, 0, 0, SKILL_OR_BUFF::SPECIAL,
                   r->config_id, _hero.GetId(), _hero.GetCamp());
  }
}

void SpecialManager::CheckAttrAfterHurt(HeroController& attacker, int effect_type) {
  for (const SpecialRow* r : Of(S::ADD_ATTR_AFTERUNDERATTACK)) {
    if (_hero.IsDead()) continue;
    Log(*r);
    _hero.AddAttr(r->param1, r->param2);
  }
  for (const SpecialRow* r : Of(S::TARGET_SKILL_EFFECT_ADD_ATTR_AFTERUNDERATTACK)) {
    if (effect_type != r->param1 || _hero.IsDead()) continue;
    Log(*r);
    _hero.AddAttr(r->param2, r->param3);
  }
  for (const SpecialRow* r : Of(S::TARGET_REDUCE_ATTR_AFTERUNDERATTACK)) {
    // Only the attacker's life counts here; a holder killed by the hit still weakens it.
    if (attacker.IsDead()) continue;
    Log(*r);
    attacker.SubAttr(r->param1, r->param2);
  }
  for (const SpecialRow* r : Of(S::ADD_ANGER_UNDER_ATTACK)) {
    // Drawn whether the holder lives or not.
    if (Draw(1000) > r->param1 || _hero.IsDead()) continue;
    Log(*r);
    _hero.AddAnger(r->param2, true);
  }
}

bool SpecialManager::CheckStrikeBack() {
  for (const SpecialRow* r : Of(S::BEAT_BACK_AFTERUNDERATTACK)) {
    // Only answers whether to strike back; the first success ends the draws.
    if (Draw(1000) <= r->param1) {
      Log(*r);
      return true;
    }
  }
  return false;
}

void SpecialManager::AddAttrByStuntAnger(int lose_anger) {
  for (const SpecialRow* r : Of(S::TARGET_LOSE_ANGER_ADD_DMG_AFTERRELEASEANGERSKILL)) {
    Log(*r);
    // Each row adds to the holder's own attribute, not to a table for one hit: 4 anger lost with
    // param1 25 raises INC_DMG by 100.
    _hero.AddAttr(HEROATTRTYPE::INC_DMG, double(lose_anger) * r->param1);
  }
}

void SpecialManager::CheckHeal(AttrTable& t, double target_hp_percent, int target_position) const {
  for (const SpecialRow* r : Of(S::TARGET_HP_LOSE_ADDHEAL)) {
    // The fraction is scaled up to thousandths here: 0.3 becomes 300 and passes a param1 of 500.
    if (target_hp_percent * 1000 < r->param1) t.HEAL += r->param2;
  }
  for (const SpecialRow* r : Of(S::TARGET_FRONT_ROW_ADDHEAL)) {
    // Positions 1 to 3 count as the front row; any other value gets nothing.
    if (target_position >= 1 && target_position <= 3) t.HEAL += r->param1;
  }
}

void SpecialManager::CheckExcessiveHeal(HeroController& defender, double excessive_heal) {
  for (const SpecialRow* r : Of(S::EXCESSIVE_HEAL_ADDSHIELD)) {
    Log(*r);
    // Here param1 is the share in thousandths and param2 the buff id. The amount is rounded down:
    // 155 excess at 500 gives 77.
    defender.AddBuffByIdNum(&_hero, r->param2, std::floor(excessive_heal * r->param1 / 1000));
  }
}

// Having the trait is enough; its parameters are not read.
bool SpecialManager::CheckImmuneLoseAnger() const { return Has(S::IMMUNE_LOSE_ANGER); }

std::tuple<bool, int, int, int> SpecialManager::GetSpecialData(int special_type) const {
  // Keeps the index within the `_start` and `_kinds` arrays. Kinds 1 to 3 are reported as absent
  // too.
  if (special_type < S::FIRST || special_type > S::COUNT) return {false, 0, 0, 0};
  int p1 = 0, p2 = 0, p3 = 0;
  for (const SpecialRow* r : Of(special_type)) {
    p1 += r->param1;
    p2 += r->param2;
    p3 += r->param3;
  }
  // The flag tells a trait whose parameters sum to 0 from no trait at all.
  return {Has(special_type), p1, p2, p3};
}

}  // namespace fight
