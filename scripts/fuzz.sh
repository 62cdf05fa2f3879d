#!/usr/bin/env bash
# Builds the fuzz targets with clang (build/fuzz), seeds their corpora from res/, tests/ and
# fuzz/seeds/ and runs them; a crash fails the run and leaves its input in build/fuzz/crashes/<target>/.
#
#   scripts/fuzz.sh [--seconds N] [--parallel N] [target ...]
#
# Each target runs N seconds (default 30) in one process; up to --parallel targets (default 4)
# run at once. The targets are frames tables layouts battles manifests archives markup replies
# store (all when none is named). At the end the inputs each target ran are summed. The long run
# (--seconds 1200 --parallel 4: nine targets in three rounds, an hour; last done with 24.6 million
# inputs, 0.73 million of them replies, nothing found) is better built with the generated protocol
# classes optimised, which doubles the frames fuzzed a second for a few more minutes of build:
#
#   PET_FUZZ_OPTIMIZE_PROTOCOL=ON scripts/fuzz.sh --seconds 1200 --parallel 4
set -euo pipefail
source "$(dirname "$0")/help.sh" "$@"
cd "$(dirname "$0")/.."

seconds=30
parallel=4
targets=()
while (($# > 0)); do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --parallel) parallel=$2; shift 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
all=(frames tables layouts battles manifests archives markup replies store)
((${#targets[@]} > 0)) || targets=("${all[@]}")

export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
build=build/fuzz
cmake --preset fuzz -DPET_FUZZ_OPTIMIZE_PROTOCOL="${PET_FUZZ_OPTIMIZE_PROTOCOL:-OFF}" >/dev/null
cmake --build "$build" --parallel "${PET_BUILD_JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz-}"

# Seeds: data files of the repository, inputs kept for the fuzzers (fuzz/seeds/<target>), and
# inputs some targets make from test fixtures.
seed_files() {
  if [[ -d fuzz/seeds/$1 ]]; then find "fuzz/seeds/$1" -type f; fi
  case "$1" in
    tables) find res/data tests -path '*/data/*' -name '*.json' ;;
    layouts) find res/layouts tests/engine/fixtures/layouts -name '*.json' 2>/dev/null ;;
    manifests) echo res/project.manifest ;;
  esac
}
for target in "${targets[@]}"; do
  corpus=$build/corpus/$target
  mkdir -p "$corpus" "$build/crashes/$target" "$build/logs"
  seed_files "$target" | while read -r file; do
    cp "$file" "$corpus/$(echo "$file" | tr '/' '_')"
  done
  # Targets that make seeds write them and exit; -runs=0 keeps the others from fuzzing here.
  PET_FUZZ_WRITE_SEEDS=$PWD/$corpus "$build/bin/fuzz-$target" -runs=0 >/dev/null 2>&1 || true
done

run_one() {
  local target=$1 build=$2 seconds=$3
  "$build/bin/fuzz-$target" "$build/corpus/$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/crashes/$target/" >"$build/logs/$target.log" 2>&1
}
export -f run_one
status=0
printf '%s\n' "${targets[@]}" | xargs -P "$parallel" -I{} bash -c 'run_one "$@"' _ {} "$build" "$seconds" || status=1

total=0
for target in "${targets[@]}"; do
  runs=$(grep -ho 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$target.log" | grep -o '[0-9]*$' | tail -1)
  runs=${runs:-0}
  total=$((total + runs))
  if grep -q -E 'ERROR: (libFuzzer|AddressSanitizer|UndefinedBehaviorSanitizer)|runtime error:|deadly signal' \
      "$build/logs/$target.log"; then
    echo "fuzz: $target FAILED after $runs inputs; see $build/logs/$target.log and $build/crashes/$target/"
    status=1
  else
    echo "fuzz: $target ran $runs inputs"
  fi
done
echo "fuzz: $total inputs in all"
exit "$status"
