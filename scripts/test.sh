#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: first the release build (and a short
# run of every benchmark program, so that one that crashes fails), then the sanitizer build (AddressSanitizer + UndefinedBehaviorSanitizer) of the engine layer, the battle
# engine and the connection code, then the whole tree built with clang (with the battle engine's
# tests, so the golden battles come out the same from both compilers), then a short run of every
# fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

scripts/build.sh release
ctest --test-dir build/release --output-on-failure --parallel "$jobs"
scripts/bench-smoke.sh build/release

scripts/build.sh sanitize
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/sanitize --output-on-failure --parallel "$jobs"

scripts/build.sh clang
ctest --test-dir build/clang --output-on-failure --parallel "$jobs" -L fight

# Every fuzz target briefly, built with clang and libFuzzer.
scripts/fuzz.sh --seconds 15 --parallel 4
