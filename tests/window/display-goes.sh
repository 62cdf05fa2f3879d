#!/usr/bin/env bash
# Starts the client in a window of its own virtual X server, waits for its first screen, ends the
# X server as a person logging out would, and checks how the client ends:
#   display-goes.sh PETCLIENT RESOURCE_ROOT
set -euo pipefail
source "$(dirname "$0")/virtual-display.sh"
client_program=$1
root=$2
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
  --settings "$work/settings.json" >"$work/client.log" 2>&1 &
client=$!
for _ in $(seq 1 1200); do
  grep -q "scene entered: LaunchScene" "$work/client.log" && break
  kill -0 "$client" 2>/dev/null || fail "the client ended before its first screen"
  sleep 0.1
done
grep -q "scene entered: LaunchScene" "$work/client.log" || fail "no first screen within 120 s"
grep -q "drawing offscreen" "$work/client.log" && fail "the client opened no window"
sleep 1

kill -TERM "$xvfb"
wait "$xvfb" 2>/dev/null || true
xvfb=""
status=0
for _ in $(seq 1 300); do kill -0 "$client" 2>/dev/null || break; sleep 0.1; done
kill -0 "$client" 2>/dev/null && fail "the client still runs 30 s after its display went away"
wait "$client" || status=$?
client=""
[ "$status" -eq 1 ] || fail "the client ended with status $status, not 1"
grep -q "the display went away" "$work/client.log" || fail "the client did not say that its display went away"
echo "display-goes: the client ended with status 1 when its display went away"
