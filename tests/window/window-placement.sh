#!/usr/bin/env bash
# The window's size and place outlive the run: a first start opens 1024 x 640 centred; a window
# moved and resized and then closed opens there again at the next start; a kept place that lies
# on no screen opens at the default again.
#   window-placement.sh PETCLIENT RESOURCE_ROOT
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
fail() { echo "window-placement: $*" >&2; echo "--- the client's log:" >&2; cat "$work/client.log" >&2 || true; exit 1; }

start_virtual_display "$work" 1600x1000x24
[ -n "$display" ] || fail "the X server did not start"
export DISPLAY=":$display"
cat >"$work/settings.json" <<JSON
{"info": {"platform": 0, "server_info": "http://127.0.0.1:9/server_info.json",
          "origin_url": "http://127.0.0.1:9/origin_info.json"},
 "config": {"developer": true, "REMOTE_LOG": 0}}
JSON
mkdir -p "$work/writable"
store="$work/writable/device_store.json"

# Starts the client and sets `window` once its first screen is up.
start_client() {
  : >"$work/client.log"
  SDL_AUDIODRIVER=dummy "$client_program" --resources "$root" --writable "$work/writable/" \
    --settings "$work/settings.json" --log "$work/client.log" >"$work/terminal.log" 2>&1 &
  client=$!
  for _ in $(seq 1 1200); do
    grep -q "scene entered: LaunchScene" "$work/client.log" && break
    kill -0 "$client" 2>/dev/null || fail "the client ended before its first screen"
    sleep 0.1
  done
  grep -q "scene entered: LaunchScene" "$work/client.log" || fail "no first screen within 120 s"
  window=$(xdotool search --sync --pid "$client" 2>/dev/null | tail -1 || true)
  [ -n "$window" ] || fail "no window of the client's process"
}
# The desktop asks the program to quit, as a closed window does.
stop_client() {
  kill -TERM "$client"
  local status=0
  wait "$client" || status=$?
  client=""
  [ "$status" -eq 0 ] || fail "the client ended with status $status"
}
# "WIDTHxHEIGHT+X+Y" of the window as the X server has it.
geometry() {
  xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print w "x" h "+" x "+" y}'
}
expect_geometry() {
  local got
  got=$(geometry)
  [ "$got" = "$1" ] || fail "$2: the window is at $got, not $1"
}

start_client
expect_geometry "1024x640+288+180" "first start"
xdotool windowsize --sync "$window" 800 500
xdotool windowmove --sync "$window" 100 120
sleep 0.5
stop_client

start_client
expect_geometry "800x500+100+120" "after a move"
stop_client

# The screen the window was on is gone: its place lies past this desktop's right edge.
python3 - "$store" <<'PY'
import json, sys
store = json.load(open(sys.argv[1]))
store["desktop_window_x"] = 2000
json.dump(store, open(sys.argv[1], "w"))
PY
start_client
expect_geometry "1024x640+288+180" "a place on no screen"
stop_client
echo "window-placement: the window came back where it was left, and at the default off every screen"
