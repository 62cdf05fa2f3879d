#!/usr/bin/env bash
# Starts the client in a window of its own virtual X server, waits for its first screen, ends the
# X server as a person logging out would (display), or destroys the client's window from outside
# as xdotool's windowclose does (window), and checks how the client ends:
#   display-goes.sh PETCLIENT RESOURCE_ROOT [display|window]
set -euo pipefail
source "$(dirname "$0")/virtual-display.sh"
client_program=$1
root=$2
what=${3:-display}
work=$(mktemp -d)
xvfb="" client=""
cleanup() {
  [ -n "$client" ] && kill -9 "$client" 2>/dev/null || true
  [ -n "$xvfb" ] && kill -9 "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "display-goes: $*" >&2; echo "--- the client's log:" >&2; cat "$work/client.log" >&2 || true; exit 1; }

start_virtual_display "$work" 1024x640x24
[ -n "$display" ] || fail "the X server did not start"

# No server to reach: the first screen is enough.
cat >"$work/settings.json" <<JSON
{"info": {"platform": 0, "server_info": "http://127.0.0.1:9/server_info.json",
          "origin_url": "http://127.0.0.1:9/origin_info.json"},
 "config": {"developer": true, "REMOTE_LOG": 0}}
JSON
mkdir -p "$work/writable"
DISPLAY=":$display" SDL_AUDIODRIVER=dummy "$client_program" --resources "$root" --writable "$work/writable/" \
  --settings "$work/settings.json" --log "$work/client.log" >"$work/terminal.log" 2>&1 &
client=$!
for _ in $(seq 1 1200); do
  grep -q "scene entered: LaunchScene" "$work/client.log" && break
  kill -0 "$client" 2>/dev/null || fail "the client ended before its first screen"
  sleep 0.1
done
grep -q "scene entered: LaunchScene" "$work/client.log" || fail "no first screen within 120 s"
grep -q "drawing offscreen" "$work/client.log" && fail "the client opened no window"
sleep 1

if [ "$what" = window ]; then
  window=$(DISPLAY=":$display" xdotool search --sync --pid "$client" 2>/dev/null | tail -1 || true)
  [ -n "$window" ] || fail "no window of the client's process"
  DISPLAY=":$display" xdotool windowclose "$window"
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
