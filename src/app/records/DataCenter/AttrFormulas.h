#pragma once

namespace app {

class Attr;

// The number formulas the client computes itself; every one rounds down once, at the end.

// Panel value of an attribute with its per-mille bonus: floor(value * (1000 + bonus) / 1000).
double getActualAttr(double value, double bonus);
// Level formula of equipment, treasures and balls: floor(base + growth * (level - 1)).
double getActualEquipAttr(double base, double growth, double level);
// A pet's base attribute with percentage factors of its breakthrough step:
// floor(init * baseFactor / 100 + growth * growthFactor / 100 * (level - 1)).
double getPetActualAttr(double init, double baseFactor, double growth, double growthFactor, double level);
// A pet's power from its attributes and the aptitude of its st_hero row.
double petPower(const Attr& a, double aptitude);

}  // namespace app
