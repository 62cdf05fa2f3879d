/*
 * Draws every number from one 64-bit Mersenne Twister built at first use, so a reseed steers all
 * later draws of both kinds.
 */
#include "engine/platform/Random.h"

#include <chrono>
#include <random>
#include <utility>

namespace engine {
namespace {

std::mt19937_64& generator() {
  static std::mt19937_64 instance(
      static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  return instance;
}

}  // namespace

int randomInt(int low, int high) {
  // The distribution requires low <= high, so (5, 1) is drawn as (1, 5).
  if (low > high) std::swap(low, high);
  return std::uniform_int_distribution<int>(low, high)(generator());
}

std::uint32_t randomSeed() {
  return std::uniform_int_distribution<std::uint32_t>()(generator());
}

void seedRandom(std::uint64_t seed) { generator().seed(seed); }

}  // namespace engine
