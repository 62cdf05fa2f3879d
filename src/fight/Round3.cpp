#include "fight/Round3.h"

#include <cmath>

namespace fight {

double Round3(double value) {
  if (!std::isfinite(value)) return value;
  if (value < 0) return -Round3(-value);
  double k = std::floor(value * 1000);
  // value * 1000 was rounded: step k to the true floor of the exact product.
  while (std::fma(value, 1000, -k) < 0) k -= 1;
  while (std::fma(value, 1000, -(k + 1)) >= 0) k += 1;
  // Compare the exact value with the midpoint (k + 0.5) / 1000; fma keeps the sign exact.
  const double side = std::fma(value, 2000, -(2 * k + 1));
  double digits = k;
  if (side > 0 || (side == 0 && std::fmod(k, 2) != 0)) digits = k + 1;
  return digits / 1000;
}

}  // namespace fight
