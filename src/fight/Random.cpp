#include "fight/Random.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "fight/BattleDataError.h"

namespace fight {

Random::Random(double seed)
    : _fe(seed), _seed(seed), _whole(std::floor(seed * 2) == seed * 2 && std::fabs(seed) < kExactBelow) {
  // Beyond 2^53 the rule's modulo leaves the range 1 to n (and whole numbers are no longer exact).
  if (!std::isfinite(seed) || std::fabs(seed) > 9007199254740992.0) {
    throw BattleDataError("battle seed out of range");
  }
  if (_whole) _twice_seed = _twice_fe = static_cast<long long>(seed * 2);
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
  const int c = ++_random_count;
  if (_whole && c < kSmallTerm && n < kSmallTerm && std::llabs(_twice_seed) < kTwiceExactBelow) {
    // seed + c^2 + c/2 + n - 1, doubled: every term is whole.
    const long long step = 2 * static_cast<long long>(c) * c + c + 2 * static_cast<long long>(n - 1);
    _twice_seed += step;
    const long long rn = (_twice_seed + 1) >> 1;  // ceil(seed); the shift rounds down for negatives too
    if (rn < 0) _twice_seed = _twice_fe;
    // Below 2^53 the rule's floored modulo in doubles is exact: it is this one. The seed mostly
    // stays below 2^32, where the narrower division serves.
    if (rn >= 0 && rn <= 0xFFFFFFFF) {
      return Record(static_cast<int>(static_cast<std::uint32_t>(rn) % static_cast<std::uint32_t>(n)) + 1);
    }
    long long mod = rn % n;
    if (mod < 0) mod += n;
    return Record(static_cast<int>(mod) + 1);
  }
  if (_whole) {
    // The seed leaves the exact range (or a term is too large): the rule goes on in doubles.
    _seed = static_cast<double>(_twice_seed) / 2;
    _whole = false;
  }
  return DrawInDoubles(n, c);
}

int Random::DrawInDoubles(int n, double c) {
  const double nn = n;
  _seed = _seed + c * c + c / 2 + nn - 1;
  const double rn = std::ceil(_seed);
  if (rn < 0) _seed = _fe;
  const double floored_mod = rn - std::floor(rn / nn) * nn;
  return Record(static_cast<int>(std::fabs(floored_mod)) + 1);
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
