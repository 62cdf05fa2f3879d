/*
 * Computes damage and healing amounts from prepared inputs; the caller applies them. Damage takes
 * one draw for the critical hit and a second for the block only when the hit is not critical, so
 * changing these branches shifts every later draw of the battle.
 */
#include "fight/gen1/DamageCalc.h"

#include <algorithm>

#include "fight/gen1/BattleController.h"

namespace gen1 {

HurtResult DamageCalc::CalcDamage(const HurtInput& data, bool apply) const {
  HurtResult result;
  // Defence cancels at most 75 per cent of the attack: 1000 against 900 still leaves 250 before
  // the factor.
  double d = (data.atk - std::min(data.atk * 0.75, data.defend)) * data.hurt_factor / 100 + data.addon_hurt;
  int crit_draw = _battle_logic.random(100);
  result.is_cirt = (data.baoji_addon_rate - data.vio_level) / (data.defend_level + 10) >= crit_draw;
  // Forced only after the draw, so the draw is used up either way.
  if (apply && data.berserker_buff) result.is_cirt = true;
  if (result.is_cirt) {
    d = d * (150 + data.baoji_hurt_addon_rate) / 100;
  } else {
    int block_draw = _battle_logic.random(100);
    result.is_gedang =
        (data.gedang_level - data.mingzhong_level / 2) / (data.defend_level + 10) >= block_draw && !data.defend_dizz;
    if (result.is_gedang) d = d * 0.5;
  }
  d = d * (1 + (data.attack_addon_rate - data.defend_addon_rate) / 100);
  d = d + d * data.defend_weaken / 100;
  if (apply) d = d + d * GetCountRate(data.hit_count) / 100;
  result.hit_count = data.hit_count;
  d = d - d * data.sub_hurt / 100;
  if (_battle_logic.GetFightType() == FIGHTTYPE::AUTO) {
    double p = std::max(0.0, 100 + data.pvp_hurt_addon - data.pvp_hurt_reduce);
    d = d * p / 100;
  }
  if (d <= 0) d = 1;
  result.num = d;
  return result;
}

double DamageCalc::CalcCure(const CureInput& data) const {
  double h = data.atk * data.hurt_factor / 100 + data.addon_hurt;
  return h <= 0 ? 0 : h;
}

// 15 hits give 10 * 5 + 5 = 55 per cent; from 100 hits on it stays at 140.
double DamageCalc::GetCountRate(int hit_count) {
  int capped = std::clamp(hit_count, 0, 100);
  int first = std::min(capped, 10);
  return first * 5 + (capped - first);
}

}  // namespace gen1
