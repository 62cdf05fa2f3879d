#include "fight/Round3.h"

#include <cmath>
#include <limits>

namespace fight {

namespace {

// Where long double carries 64 bits of mantissa in hardware, value * 1000 (53 + 7 bits) and
// value * 2000 are exact in it, so the floor and the midpoint are read off directly. The fma
// road below needs no such type but is computed in software on processors without fma.
constexpr bool kExactExtended = std::numeric_limits<long double>::digits == 64;
constexpr double kExactBelow = 9007199254740.0;  // value * 1000 stays below 2^53
constexpr double kSpacingAboveThousandth = 8796093022208.0;  // 2^43

double Round3Extended(double value) {
  const long double product = static_cast<long double>(value) * 1000;
  const long double k = std::floor(product);
  const long double side = product - k;  // exact: the low bits of an exact product
  long double digits = k;
  if (side > 0.5L || (side == 0.5L && std::fmod(k, 2.0L) != 0)) digits = k + 1;
  return static_cast<double>(digits) / 1000;
}

}  // namespace

double Round3(double value) {
  if (!std::isfinite(value)) return value;
  if (value < 0) return -Round3(-value);
  // From 2^43 on, neighbouring doubles lie more than 0.001 apart, so three decimals round back to
  // the value itself; the floor stepping below could not move past 2^53 anyway.
  if (value >= kSpacingAboveThousandth) return value;
  if constexpr (kExactExtended) {
    if (value < kExactBelow) return Round3Extended(value);
  }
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
