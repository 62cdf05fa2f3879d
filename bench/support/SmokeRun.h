#pragma once
// A smoke run (scripts/bench-smoke.sh sets PET_BENCH_SMOKE=1) only shows that every benchmark
// runs and that its program exits cleanly. The minimum times and repetitions that some
// benchmarks fix for steady ratios take precedence over the command line's, so they are asked
// through these, which shrink them to one short run there.

#include <cstdlib>
#include <cstring>

namespace benchsmoke {

inline bool active() {
  const char* value = std::getenv("PET_BENCH_SMOKE");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

inline double minTime(double seconds) { return active() ? 1e-6 : seconds; }

inline int repetitions(int count) { return active() ? 1 : count; }

}  // namespace benchsmoke
