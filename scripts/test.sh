#!/usr/bin/env bash
# Installs what is missing, checks that the client's includes point down its layers, builds,
# and runs every test: first the release build (and a short
# run of every benchmark program, so that one that crashes fails, and the play-through of the
# client's window under a virtual X server; the picture tests run a second time beside busy
# loops), then the sanitizer build
# (AddressSanitizer + UndefinedBehaviorSanitizer, with clang) of the whole tree and every test of
# the release tree but the contact sheet, then the battle engine's tests built with clang (so the golden
# battles come out the same from both compilers; the clang tree builds only their programs), then
# a short run of every fuzz target. Before the builds, the sources the working tree and the last
# commit touched are compiled alone (scripts/compile-alone.py), every source with --all.
#
#   scripts/test.sh [--all]
set -euo pipefail
source "$(dirname "$0")/help.sh" "$@"
cd "$(dirname "$0")/.."
compile_alone=()
for argument in "$@"; do
  case "$argument" in
    --all) compile_alone=(--all) ;;
    *) echo "test.sh: unknown argument: $argument (usage: scripts/test.sh [--all])" >&2; exit 2 ;;
  esac
done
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

# What each step cost: the processor time (user + system) of the programs it ran, and its wall
# time, printed after it and summed at the end, so a slower run shows where the time went.
# (`times` runs in this shell, not in a command substitution, whose subshell has no children.)
cpu_file=$(mktemp)
# The busy step's loops, ended whatever way the script ends.
busy_loops=()
stop_busy_loops() {
  local pid
  for pid in "${busy_loops[@]}"; do kill "$pid" 2>/dev/null || true; done
  busy_loops=()
}
trap 'stop_busy_loops; rm -f "$cpu_file"' EXIT
cpu_seconds() {
  times >"$cpu_file"
  cpu=$(awk 'END { s = 0; for (i = 1; i <= NF; i++) { split($i, p, /[ms]/); s += p[1] * 60 + p[2] } printf "%.0f", s }' "$cpu_file")
}
minutes() { echo "$(($1 / 60)) min $(($1 % 60)) s"; }
run_start=$(date +%s)
step() {
  local name=$1 before wall
  shift
  cpu_seconds
  before=$cpu
  wall=$(date +%s)
  "$@"
  cpu_seconds
  echo "step $name: $(minutes $((cpu - before))) of processor time, $(minutes $(($(date +%s) - wall))) wall"
}

# The client's includes point down its layers (docs/ARCHITECTURE.md): checked before any build.
step "include check" scripts/check-includes.py
# Include blocks in the order of the committed .clang-format.
step "include order" scripts/check-include-order.py
# Each touched source compiles alone, as in a tree configured plainly (no unity batches, no
# precompiled headers, which hide a missing include).
step "sources compiled alone" scripts/compile-alone.py "${compile_alone[@]}"

step "release build" scripts/build.sh release
step "release tests" ctest --test-dir build/release --output-on-failure --parallel "$jobs"
# The programs that compare a picture with its reference once more, while 2 x nproc loops that never
# sleep take the processors at the tests' own priority: a test waits for the client's answers, not
# for frames or time, so its pictures come out the same on a machine busy with other work. The
# pictures are held to their references as above; the step ends after 15 minutes at most.
# Each loop is started by a subshell that ends at once, so the loops are not this shell's children
# and the processor time the step prints is the tests' own.
busy_pictures() {
  local i pid status=0
  for ((i = 0; i < 2 * jobs; i++)); do
    pid=$( (while :; do :; done) >/dev/null 2>&1 & echo $!)
    busy_loops+=("$pid")
  done
  echo "busy picture tests: ${#busy_loops[@]} busy loops beside them"
  timeout 15m ctest --test-dir build/release --output-on-failure --parallel "$jobs" -L pictures || status=$?
  stop_busy_loops
  return "$status"
}
step "busy picture tests" busy_pictures
step "benchmark smoke run" scripts/bench-smoke.sh build/release
# The client played through its window with real X input events, from the release tree.
step "window play-through" scripts/playthrough.sh
prune release

step "sanitizer build" scripts/build.sh sanitize
# Its screens come up many times slower, so their pictures are only reported there (the release
# run above holds them to their references).
step "sanitizer tests" env ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  PET_REFERENCES_REPORT_ONLY=1 \
  ctest --test-dir build/sanitize --output-on-failure --parallel "$jobs"
prune sanitize

step "clang build" scripts/build.sh clang fight
step "clang tests" ctest --test-dir build/clang --output-on-failure --parallel "$jobs" -L fight
prune clang

# Every fuzz target briefly, built with clang and libFuzzer.
step "fuzz build and run" scripts/fuzz.sh --seconds 15 --parallel 4
cpu_seconds
echo "all steps: $(minutes "$cpu") of processor time, $(minutes $(($(date +%s) - run_start))) wall"
