#pragma once

#include <cstdint>

namespace engine {

// Random numbers for presentation and choices outside battles (music picks, shakes). Battles
// use their own seeded sequence and never this one. Seeded from the clock at first use.
//
// A uniformly drawn integer in [low, high], both ends included; the bounds may come in either
// order.
int randomInt(int low, int high);

// A seed for a generator a presentation keeps of its own (a screen's wandering figures), drawn
// from this sequence so that a seeded run builds the same screen every time.
std::uint32_t randomSeed();

// Restarts the sequence from `seed` (tests, replays of a presentation).
void seedRandom(std::uint64_t seed);

}  // namespace engine
