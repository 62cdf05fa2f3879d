#!/usr/bin/env bash
# Runs a test command while LOOPS loops that never sleep compete with it at the same priority,
# for 15 minutes at most: scripts/busy-step.sh LOOPS COMMAND...
# (scripts/test.sh runs the picture tests so, with twice as many loops as processors.)
# Its status is the command's (124 when the 15 minutes ran out). SIGINT, SIGTERM or SIGHUP, to
# this script or to its process group, end the loops and the command with everything it started
# (SIGTERM, then SIGKILL for what outlasts it by 3 s) and the script with status 130, 143 or 129.
set -uo pipefail
cd "$(dirname "$0")/.."
if (($# < 2)) || [[ ! $1 =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/busy-step.sh LOOPS COMMAND..." >&2
  exit 2
fi
loops=$1
shift
# Shorter than the 5 s scripts/test.sh gives this script, so that it ends its command first.
steps_grace=3
source scripts/test-steps.sh

# Each loop is started by a subshell that ends at once, so the loops are not this shell's children
# and the processor time the step prints is the command's own.
busy=()
for ((i = 0; i < loops; i++)); do
  busy+=("$( (while :; do :; done) >/dev/null 2>&1 & echo $!)")
done
end_loops() {
  ((${#busy[@]} == 0)) || kill -TERM "${busy[@]}" 2>/dev/null || true
  busy=()
}
# The command's own process group (start_group), which the steps' traps end; the loops go with it.
trap 'end_loops; end_steps; rm -f "$steps_cpu_file"' EXIT
echo "busy step: ${#busy[@]} busy loops beside $1"
start_group command timeout 15m "$@"
status=0
wait_group command || status=$?
end_loops
exit "$status"
