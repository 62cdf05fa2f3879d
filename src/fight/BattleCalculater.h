#pragma once

#include "fight/AttrTable.h"

namespace fight {

class HeroController;

// The damage, heal and shield formulas. Double arithmetic, step by step in the written order;
// nothing is rounded before the last step. Regrouping any term changes results against the
// server (100 x 1.1 is slightly above 110).
class BattleCalculater {
 public:
  static double GetDamage(const AttrTable& attacker, const AttrTable& defender, bool is_crit, bool is_block,
                          double factor, double extra, int effect_type);
  static double GetHeal(const AttrTable& healer, const AttrTable& target, bool is_crit, double factor, double extra);
  static double GetBuffDamage(HeroController& caster, HeroController& holder, double factor, int effect_type);
  static double GetBuffHeal(HeroController& caster, HeroController& holder, double factor);
  static double GetShield(HeroController& caster, HeroController& holder, double factor);

  // The formulas on attribute records, for callers that already hold them.
  static double BuffDamage(const AttrTable& caster, const AttrTable& holder, double factor);
  static double BuffHeal(const AttrTable& caster, const AttrTable& holder, double factor);
  static double Shield(const AttrTable& caster, double factor);
};

}  // namespace fight
