#include "fight/Random.h"

#include <cmath>
#include <cstdlib>

#include "fight/BattleDataError.h"

namespace fight {

Random::Random(double seed) : _fe(seed), _seed(seed), _halves(std::floor(seed * 2) == seed * 2) {
  // Beyond 2^53 the rule's modulo leaves the range 1 to n (and whole numbers are no longer exact).
  if (!std::isfinite(seed) || std::fabs(seed) > 9007199254740992.0) {
    throw BattleDataError("battle seed out of range");
  }
  // A battle draws a few thousand times; reserving keeps draws free of allocation.
  _sequence.reserve(4096);
}

double Random::SeedFromText(const std::string& seed) {
  char* end = nullptr;
  const double value = std::strtod(seed.c_str(), &end);
  if (seed.empty() || end == seed.c_str() || *end != '\0' || !std::isfinite(value)) {
    throw BattleDataError("invalid battle seed: " + seed);
  }
  return value;
}

int Random::random(int n) {
  if (n < 1) throw BattleDataError("random draw of fewer than one value: " + std::to_string(n));
  const double c = ++_random_count;
  const double nn = n;
  if (_halves && std::fabs(_seed) < kExactBelow && c < kSmallTerm && nn < kSmallTerm) {
    // Every sum of the rule is then a whole multiple of 1/2 below 2^51, so exact in any order:
    // the terms that do not rest on the seed are added up first, off the seed's chain.
    _seed = _seed + ((c * c + c / 2) + (nn - 1));
  } else {
    _seed = _seed + c * c + c / 2 + nn - 1;
  }
  const double rn = std::ceil(_seed);
  if (rn < 0) _seed = _fe;
  const double floored_mod = rn - std::floor(rn / nn) * nn;
  const int result = static_cast<int>(std::fabs(floored_mod)) + 1;
  _sequence.push_back(result);
  return result;
}

std::string Random::GetSequence() const {
  std::string text = "[";
  for (size_t i = 0; i < _sequence.size(); ++i) {
    if (i) text += ',';
    text += std::to_string(_sequence[i]);
  }
  text += ']';
  return text;
}

}  // namespace fight
