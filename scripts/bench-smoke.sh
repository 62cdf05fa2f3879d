#!/usr/bin/env bash
# Runs every benchmark program of a build for a moment (each benchmark one short run), so that a
# program that crashes, on its way out too, fails the run. Each program's output goes to
# <build>/bench-smoke/<program>.log. PET_BENCH_SMOKE=1 shrinks the minimum times and repetitions that
# some benchmarks fix for steady ratios (bench/support/SmokeRun.h) to one short run as well.
#   scripts/bench-smoke.sh [build dir, default build/release]
set -euo pipefail
source "$(dirname "$0")/help.sh" "$@"
cd "$(dirname "$0")/.."
dir=${1:-build/release}
mkdir -p "$dir/bench-smoke"
status=0
for bench in "$dir"/bin/bench-*; do
  [ -x "$bench" ] || continue
  name=$(basename "$bench")
  log="$dir/bench-smoke/$name.log"
  if PET_BENCH_SMOKE=1 timeout 600 "$bench" --benchmark_min_time=0.000001 >"$log" 2>&1; then
    echo "bench smoke: $name ok"
  else
    echo "bench smoke: $name FAILED (exit $?), see $log"
    tail -n 20 "$log"
    status=1
  fi
done
exit $status
