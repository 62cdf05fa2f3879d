#include "fight/Round3.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace fight {

namespace {
// From 2^43 on, neighbouring doubles lie more than 0.001 apart, so three decimals round back to
// the value itself.
constexpr double kSpacingAboveThousandth = 8796093022208.0;  // 2^43
}  // namespace

double Round3(double value) {
  if (!std::isfinite(value) || value == 0) return value;  // -0 stays -0
  if (value < 0) return -Round3(-value);
  if (value >= kSpacingAboveThousandth) return value;
  // value = m / 2^s exactly, m below 2^53; below 2^43, s is at least 10. So value * 1000 is
  // (m * 1000) / 2^s with m * 1000 below 2^63, and whole-number arithmetic gives its floor and
  // the side of the midpoint exactly, with no rounding anywhere.
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const auto field = static_cast<int>(bits >> 52);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int s = 1074;  // a subnormal value
  if (field != 0) {
    m |= std::uint64_t{1} << 52;
    s = 1075 - field;
  }
  const std::uint64_t product = m * 1000;
  std::uint64_t digits = 0;  // from s = 64 on, the product is below half a thousandth
  if (s < 64) {
    const std::uint64_t k = product >> s;
    const std::uint64_t side = product & ((std::uint64_t{1} << s) - 1);
    const std::uint64_t half = std::uint64_t{1} << (s - 1);
    // An exact tie goes to the even last digit.
    digits = (side > half || (side == half && (k & 1) != 0)) ? k + 1 : k;
  }
  return static_cast<double>(digits) / 1000;
}

}  // namespace fight
