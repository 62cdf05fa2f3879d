#pragma once

namespace gen1 {

class BattleController;

// One hit as the formula reads it; levels and rates are plain numbers, rates in per cent.
struct HurtInput {
  double atk = 0;
  double defend = 0;
  double hurt_factor = 100;
  double addon_hurt = 0;
  double gedang_level = 0;
  double defend_level = 0;
  double baoji_addon_rate = 0;  // the attacker's crit level
  double vio_level = 0;
  double attack_addon_rate = 0;
  double defend_addon_rate = 0;
  double baoji_hurt_addon_rate = 0;
  bool defend_dizz = false;
  double defend_weaken = 0;
  int hit_count = 0;
  double sub_hurt = 0;
  double mingzhong_level = 0;
  bool berserker_buff = false;
  double pvp_hurt_reduce = 0;
  double pvp_hurt_addon = 0;
};

struct HurtResult {
  double num = 1;
  bool is_cirt = false;
  bool is_gedang = false;
  int hit_count = 0;
};

struct CureInput {
  double atk = 0;
  double hurt_factor = 100;
  double addon_hurt = 0;
};

// The damage and heal formula of the first-generation engine. A hit draws once (crit) or twice
// (crit, then block) from the battle's sequence; a heal never draws. Amounts stay real numbers:
// the combatant rounds them up when it takes them.
class DamageCalc {
 public:
  explicit DamageCalc(BattleController& battle_logic) : _battle_logic(battle_logic) {}

  // apply is true for a hit that is really dealt: only then do the berserker gift and the combo
  // bonus count.
  HurtResult CalcDamage(const HurtInput& data, bool apply) const;
  double CalcCure(const CureInput& data) const;
  // Combo bonus in per cent: 5 for each of the first 10 hits, 1 for each up to the 100th.
  static double GetCountRate(int hit_count);

 private:
  BattleController& _battle_logic;
};

}  // namespace gen1
