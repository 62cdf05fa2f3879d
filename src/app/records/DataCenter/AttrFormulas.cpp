/*
 * Computes shown numbers purely from the arguments, in doubles that are floored. petPower runs
 * attack, defence and HP through getActualAttr before weighting them.
 */
#include "app/records/DataCenter/AttrFormulas.h"

#include "app/records/DataCenter/Attr.h"
#include "app/records/DataCenter/Define.h"

#include <cmath>

namespace app {

double getActualAttr(double value, double bonus) { return std::floor(value * (1000 + bonus) / 1000); }

double getActualEquipAttr(double base, double growth, double level) {
  // Level 1 yields the base alone, as growth counts from level 2.
  return std::floor(base + growth * (level - 1));
}

double getPetActualAttr(double init, double baseFactor, double growth, double growthFactor, double level) {
  return std::floor(init * baseFactor / 100 + growth * growthFactor / 100 * (level - 1));
}

double petPower(const Attr& a, double aptitude) {
  namespace A = Define::Attr_Type;
  const double k = (aptitude + 500) / 500;
  const double attack = getActualAttr(a.get(A::ATTACK), a.get(A::ATTACK_BONUS));
  const double defence = getActualAttr(a.get(A::DEFENSE), a.get(A::DEFENSE_BONUS));
  const double hp = getActualAttr(a.get(A::HP), a.get(A::HP_BONUS));
  // Measured against a total of 1000, so t1 is zero there and negative below it.
  const double t1 = 1.5 * (a.get(A::HURT_ADD) + a.get(A::HURT_REDUCE) + a.get(A::HIT_PBY) + a.get(A::MISS_PBY) - 1000);
  const double t2 = 0.7 * (a.get(A::CRIT_PBY) + a.get(A::CRIT_PBY_RESISTANCE_TO) + a.get(A::CRIT_DAMAGE) - 500 +
                           a.get(A::BLOCK_PBY) + a.get(A::BROKEN_BLOCK_PBY) + a.get(A::PVP_DAMAGE_INCREASED) +
                           a.get(A::PVP_DAMAGE_REDUCTION));
  // Attack 100, defence 50 and HP 1000 give 74000 / 100 = 740; with t1 + t2 = 0 and aptitude 500
  // (k = 2) the power is 1480.
  return std::floor(k * ((attack * 200 + defence * 600 + hp * 24) / 100 * ((t1 + t2) / 1000 + 1)));
}

}  // namespace app
