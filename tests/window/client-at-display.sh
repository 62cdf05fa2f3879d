# Sourced by the checks that run the client at a window of its own virtual X server, after they
# set `check` (their name, for messages), `client_program` and `root`:
#   source "$(dirname "$0")/client-at-display.sh"; start_display SIZE; start_client
# gives a work folder (`work`) removed at the end with the client and the X server, `fail`,
# settings that reach no server (the first screen is enough), and start_client, which starts
# the client with its device store in $work/writable/ and returns once its first screen is up.
source "$(dirname "${BASH_SOURCE[0]}")/virtual-display.sh"
work=$(mktemp -d)
xvfb="" client=""
cleanup() {
  [ -n "$client" ] && kill -9 "$client" 2>/dev/null || true
  [ -n "$xvfb" ] && kill -9 "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "$check: $*" >&2; echo "--- the client's log:" >&2; cat "$work/client.log" >&2 || true; grep -v "sound file" "$work/terminal.log" >&2 || true; exit 1; }

# Starts the X server at SIZE (as 1024x640x24) and sets DISPLAY to it.
start_display() {
  start_virtual_display "$work" "$1"
  [ -n "$display" ] || fail "the X server did not start"
  export DISPLAY=":$display"
}

cat >"$work/settings.json" <<JSON
{"info": {"platform": 0, "server_info": "http://127.0.0.1:9/server_info.json",
          "origin_url": "http://127.0.0.1:9/origin_info.json"},
 "config": {"developer": true, "REMOTE_LOG": 0}}
JSON
mkdir -p "$work/writable"

start_client() {
  : >"$work/client.log"
  # In a sanitizer build the leak check at exit ignores the system libraries' own leaks, as the
  # sanitized login does (each is named in the suppression file), and the GL driver stays loaded.
  LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/sanitize/lsan.supp}" LD_PRELOAD="$(kept_gl_driver)" \
    SDL_AUDIODRIVER=dummy "$client_program" --resources "$root" --writable "$work/writable/" \
    --settings "$work/settings.json" --log "$work/client.log" >"$work/terminal.log" 2>&1 &
  client=$!
  for _ in $(seq 1 1200); do
    grep -q "scene entered: LaunchScene" "$work/client.log" && break
    kill -0 "$client" 2>/dev/null || fail "the client ended before its first screen"
    sleep 0.1
  done
  grep -q "scene entered: LaunchScene" "$work/client.log" || fail "no first screen within 120 s"
  if grep -q "drawing offscreen" "$work/client.log"; then fail "the client opened no window"; fi
}
