#!/usr/bin/env bash
# Tries the run script as a person in front of a display would, under a virtual X server:
#   scripts/window-check.sh [--existing]
# Checks that the client's window opens, that the client does not play by itself and that the
# window stays open; then closes the window as its person would
# and checks that the run ends cleanly. The screen as it was before closing goes to
# out/window-check.png. WINDOW_CHECK_SECONDS (default 20) is how long the window is watched.
set -euo pipefail
source "$(dirname "$0")/help.sh" "$@"
cd "$(dirname "$0")/.."
scripts/setup.sh
if [ -z "${WINDOW_CHECK_SCREEN:-}" ]; then
  screen_dir=$(mktemp -d)
  trap 'rm -rf "$screen_dir"' EXIT
  status=0
  WINDOW_CHECK_SCREEN="$screen_dir" xvfb-run -a -s "-screen 0 1280x800x24 -fbdir $screen_dir" "$0" "$@" || status=$?
  exit "$status"
fi

watch_seconds=${WINDOW_CHECK_SECONDS:-20}
mkdir -p out
fail() { echo "window check: $*" >&2; exit 1; }

source scripts/client-window.sh
# run.sh leads a session of its own, so that a failure below ends everything it started.
setsid scripts/run.sh --fresh "$@" >out/window-check.log 2>&1 &
run=$!
trap 'end_session "$run"' EXIT

# The build may come first; the window opens once the client starts.
found=0
client_window "$run" 1800 1 || found=$?
case $found in
  1) fail "the run ended before a window opened (out/window-check.log)" ;;
  2) fail "no window of the client opened" ;;
esac
echo "window check: the window is open ($window, process $client); watching it for $watch_seconds s"

sleep "$watch_seconds"
kill -0 "$client" 2>/dev/null || fail "the window closed by itself"
# Only the client's own player writes this line; with a person in front of it nothing may. The
# scenes entered are logged in every mode: the client's first screen must be there.
if grep -q "logged in as" out/client.log; then fail "the client played by itself"; fi
grep -q "scene entered: LaunchScene" out/client.log || fail "the client logged no scene entered"
if command -v python3 >/dev/null; then
  python3 scripts/xwd_to_png.py "$WINDOW_CHECK_SCREEN/Xvfb_screen0" out/window-check.png && echo "window check: screen in out/window-check.png"
fi

# Closing the window: the desktop asks the program to quit.
kill -TERM "$client"
status=0
wait "$run" || status=$?
[ "$status" -eq 0 ] || fail "the run ended with status $status after the window was closed"
echo "window check: passed (the window stayed open for $watch_seconds s with nobody at the keys, and closed cleanly)"
