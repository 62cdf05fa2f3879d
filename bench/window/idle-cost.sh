#!/usr/bin/env bash
# What the client at its window costs while nothing on screen moves: the run script's client
# under a virtual X server, left on its first screen (the notice) with nobody at the keys; the
# processor time of the whole client process, all its threads, over WINDOW_COST_SECONDS (10)
# once the screen settled, against WINDOW_COST_LIMIT (1, in per cent of one core).
#   bench/window/idle-cost.sh <build tree>
set -euo pipefail
source "$(dirname "$0")/../../scripts/help.sh" "$@"
cd "$(dirname "$0")/../.."
tree=${1:?the build tree}
if [ -z "${WINDOW_COST_XVFB:-}" ]; then
  WINDOW_COST_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi
seconds=${WINDOW_COST_SECONDS:-10}
limit=${WINDOW_COST_LIMIT:-1}
fail() { echo "window cost: $*" >&2; exit 1; }
log=$(mktemp)
source scripts/client-window.sh
# run.sh leads a session of its own, so that every process it starts can be ended with it.
PET_RUN_TREE="$tree" setsid scripts/run.sh --fresh >"$log" 2>&1 &
run=$!
trap 'end_session "$run"; rm -f "$log"' EXIT
found=0
client_window "$run" 300 0.5 || found=$?
case $found in
  1) fail "the run ended before a window opened: $(tail -5 "$log")" ;;
  2) fail "no window of the client opened" ;;
esac
# The start-up screens load and the notice comes from the local server; then nothing moves.
for _ in $(seq 1 120); do
  grep -q "scene entered: LaunchScene" out/client.log 2>/dev/null && break
  sleep 0.5
done
sleep 8
ticks() { awk '{print $14 + $15}' "/proc/$client/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$seconds"
after=$(ticks)
kill -0 "$client" 2>/dev/null || fail "the client ended while it was measured"
percent=$(awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * t / hz / s }')
echo "window cost: the idle first screen took $percent % of one core over $seconds s (limit $limit %)"
grep -q "drawn in memory" out/client.log && echo "window cost: drawn in memory, shown by changed rectangles"
awk -v p="$percent" -v l="$limit" 'BEGIN { exit !(p <= l) }' || fail "above the limit"
