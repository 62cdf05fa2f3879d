#!/usr/bin/env bash
# The window's size and place outlive the run: a first start opens 1024 x 640 centred; a window
# moved and resized and then closed opens there again at the next start; a kept place that lies
# on no screen opens at the default again.
#   window-placement.sh PETCLIENT RESOURCE_ROOT
set -euo pipefail
check=window-placement
client_program=$1
root=$2
source "$(dirname "$0")/client-at-display.sh"
start_display 1600x1000x24
store="$work/writable/device_store.json"

# Starts the client and sets `window` once its first screen is up.
start_window() {
  start_client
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

start_window
expect_geometry "1024x640+288+180" "first start"
xdotool windowsize --sync "$window" 800 500
xdotool windowmove --sync "$window" 100 120
sleep 0.5
stop_client

start_window
expect_geometry "800x500+100+120" "after a move"
stop_client

# The screen the window was on is gone: its place lies past this desktop's right edge.
python3 - "$store" <<'PY'
import json, sys
store = json.load(open(sys.argv[1]))
store["desktop_window_x"] = 2000
json.dump(store, open(sys.argv[1], "w"))
PY
start_window
expect_geometry "1024x640+288+180" "a place on no screen"
stop_client
echo "window-placement: the window came back where it was left, and at the default off every screen"
