#!/usr/bin/env bash
# Installs what is missing, checks that the client's includes point down its layers, builds,
# and runs every test: first the release build (and a short
# run of every benchmark program, so that one that crashes fails; the picture tests run a second
# time beside busy loops), then the sanitizer build
# (AddressSanitizer + UndefinedBehaviorSanitizer, with clang) of the whole tree and every test of
# the release tree but the contact sheet, beside which the release client is played through its
# window under a virtual X server, then the battle engine's tests built with clang (so the golden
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

# step NAME COMMAND... prints what each step cost; each runs in a process group of its own, which
# SIGINT (Ctrl-C), SIGTERM and SIGHUP end with everything it started, and no later step runs.
source scripts/test-steps.sh

# The client's includes point down its layers (docs/ARCHITECTURE.md): checked before any build.
step "include check" scripts/check-includes.py
# Include blocks in the order of the committed .clang-format.
step "include order" scripts/check-include-order.py
# Each touched source compiles alone, as in a tree configured plainly (no unity batches, no
# precompiled headers, which hide a missing include).
step "sources compiled alone" scripts/compile-alone.py "${compile_alone[@]}"
# Table numbers are converted only through the checked readings (no bare cast of a raw reading),
# with the check's own tests on small trees.
step "number casts" scripts/check-number-casts.py
step "number cast rules" scripts/check-number-casts-test.py
# The split test programs' cases are dealt among their pieces by measured time.
step "test piece dealing" scripts/test-piece-test.py

step "release build" scripts/build.sh release
step "release tests" ctest --test-dir build/release --output-on-failure --parallel "$jobs"
# The programs that compare a picture with its reference once more, while 2 x nproc loops that never
# sleep take the processors at the tests' own priority: a test waits for the client's answers, not
# for frames or time, so its pictures come out the same on a machine busy with other work. The
# pictures are held to their references as above; the step ends after 15 minutes at most.
step "busy picture tests" scripts/busy-step.sh "$((2 * jobs))" \
  ctest --test-dir build/release --output-on-failure --parallel "$jobs" -L pictures
step "benchmark smoke run" scripts/bench-smoke.sh build/release

# The sanitizer tree's pictures first: its art build writes into res/, which the play-through's
# client reads while it runs.
step "sanitizer tree's pictures" scripts/build.sh sanitize --target art
# The client played through its window with real X input events, from the release tree, on a
# virtual display of its own, beside the sanitizer build and tests: it mostly waits on its window.
# Its output goes to a file and is shown when it is waited for, after the sanitized login.
playthrough_log=out/playthrough-step.log
mkdir -p out
start_background "window play-through" env PET_RUN_TREE=build/release scripts/playthrough.sh >"$playthrough_log" 2>&1

step "sanitizer build" scripts/build.sh sanitize
# Its screens come up many times slower, so their pictures are only reported there (the release
# run above holds them to their references); leaks of system libraries are suppressed by name.
step "sanitizer tests" env ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$PWD/tests/sanitize/lsan.supp" \
  PET_REFERENCES_REPORT_ONLY=1 \
  ctest --test-dir build/sanitize --output-on-failure --parallel "$jobs"
# The client of that tree played at a virtual window through the login to the home screen as the
# sample player, failing on any sanitizer report (leaks of system libraries suppressed by name).
step "sanitized window login" scripts/sanitized-login.sh build/sanitize
played=0
finish_background "window play-through" || played=$?
echo "window play-through (its output, kept in $playthrough_log):"
cat "$playthrough_log"
if ((played != 0)); then
  echo "test: the window play-through failed (status $played)" >&2
  exit "$played"
fi
prune release
prune sanitize

step "clang build" scripts/build.sh clang fight
step "clang tests" ctest --test-dir build/clang --output-on-failure --parallel "$jobs" -L fight
prune clang

# Every fuzz target briefly, built with clang and libFuzzer.
step "fuzz build and run" scripts/fuzz.sh --seconds 15 --parallel 4
cpu_seconds
echo "all steps: $(minutes "$cpu") of processor time, $(minutes $(($(date +%s) - run_start))) wall"
