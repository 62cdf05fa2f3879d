#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: first the release build (and a short
# run of every benchmark program, so that one that crashes fails), then the sanitizer build (AddressSanitizer + UndefinedBehaviorSanitizer) of the engine layer, the battle
# engine and the connection code, then the battle engine's tests built with clang (so the golden
# battles come out the same from both compilers; the clang tree builds only their programs), then
# a short run of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

# On a throwaway clone (.ci/run sets PET_PRUNE_BUILDS=1) each build tree is removed once its tests
# have passed: the four trees together take several gigabytes, and a disk that fills up mid-build
# fails the run with no message of its own. The free space is printed before each phase so such a
# failure can be told apart from a real one.
prune() {
  df -h . | awk 'NR == 2 { print "disk: " $4 " free" }'
  if [[ ${PET_PRUNE_BUILDS:-0} == 1 ]]; then rm -rf "build/$1"; fi
}
df -h . | awk 'NR == 2 { print "disk: " $4 " free" }'

scripts/build.sh release
ctest --test-dir build/release --output-on-failure --parallel "$jobs"
scripts/bench-smoke.sh build/release
prune release

scripts/build.sh sanitize
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/sanitize --output-on-failure --parallel "$jobs"
prune sanitize

scripts/build.sh clang fight
ctest --test-dir build/clang --output-on-failure --parallel "$jobs" -L fight
prune clang

# Every fuzz target briefly, built with clang and libFuzzer.
scripts/fuzz.sh --seconds 15 --parallel 4
