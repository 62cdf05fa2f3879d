#!/usr/bin/env bash
# Starts the client in a window of its own virtual X server, waits for its first screen, ends the
# X server as a person logging out would (display), or destroys the client's window from outside
# as xdotool's windowclose does (window), and checks how the client ends:
#   display-goes.sh PETCLIENT RESOURCE_ROOT [display|window]
set -euo pipefail
check=display-goes
client_program=$1
root=$2
what=${3:-display}
source "$(dirname "$0")/client-at-display.sh"
start_display 1024x640x24
start_client
sleep 1

if [ "$what" = window ]; then
  window=$(xdotool search --sync --pid "$client" 2>/dev/null | tail -1 || true)
  [ -n "$window" ] || fail "no window of the client's process"
  xdotool windowclose "$window"
  expected_status=0 expected_line="the window was destroyed from outside"
else
  kill -TERM "$xvfb"
  wait "$xvfb" 2>/dev/null || true
  xvfb=""
  expected_status=1 expected_line="the display went away"
fi
status=0
for _ in $(seq 1 300); do kill -0 "$client" 2>/dev/null || break; sleep 0.1; done
kill -0 "$client" 2>/dev/null && fail "the client still runs 30 s after its $what went away"
wait "$client" || status=$?
client=""
[ "$status" -eq "$expected_status" ] || fail "the client ended with status $status, not $expected_status"
grep -q "$expected_line" "$work/client.log" || fail "the client did not say: $expected_line"
echo "display-goes: the client ended with status $status when its $what went away"
