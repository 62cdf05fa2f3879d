/*
 * Forwards hit counting to the driver, which holds the counts, and expresses HP as fractions.
 */
#include "fight/gen1/Combatant.h"

#include "fight/gen1/BattleController.h"

namespace gen1 {

int Combatant::GetHitCount() const { return battle_logic.GetHitCount(*this); }
void Combatant::DouHitCount() { battle_logic.AddHitCount(*this); }
void Combatant::ReSetHitCount() { battle_logic.ReSetHitCount(*this); }

double Combatant::HpRatio() const {
  double base = GetBaseHp();
  return base > 0 ? GetHp() / base : 0;
}

double Combatant::HpShare() const {
  if (!IsBoss()) return HpRatio();
  double base = GetBaseHp();
  if (base <= 0 || GetHpStripStatic() <= 0) return 0;
  // With 1000 HP per strip, 3 strips, 1 left besides the current one and 500 HP: 1500 / 3000 =
  // 0.5.
  return (GetHp() + base * GetBossHp()) / (base * GetHpStripStatic());
}

}  // namespace gen1
