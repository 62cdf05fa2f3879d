/*
 * Computes attributes, each rounded down to a whole number.
 */
#include "app/DataCenter/AttrFormulas.h"

#include <cmath>

namespace app {

// The bonus is in thousandths: 200 with a bonus of 50 gives 210.
double getActualAttr(double value, double bonus) { return std::floor(value * (1000 + bonus) / 1000); }

double getActualEquipAttr(double base, double growth, double level) {
  return std::floor(base + growth * (level - 1));
}

// Both factors are percentages, and level 1 adds no growth.
double getPetActualAttr(double init, double baseFactor, double growth, double growthFactor, double level) {
  return std::floor(init * baseFactor / 100 + growth * growthFactor / 100 * (level - 1));
}

}  // namespace app
