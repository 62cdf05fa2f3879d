#!/usr/bin/env bash
# Plays the client of the sanitizer tree at a window of a virtual X server, from its start through
# the login to the home screen as the sample player (the local server of the same tree, without
# --new-player), and fails on any report of AddressSanitizer, LeakSanitizer or
# UndefinedBehaviorSanitizer from either program, or when the home screen is not reached within
# PET_SANITIZED_LOGIN_SECONDS (default 300):
#   scripts/sanitized-login.sh [TREE]      (TREE: build/sanitize by default; needs petclient,
#                                           devserver and the art)
# The leaks of system libraries that the client cannot free are suppressed by
# tests/sanitize/lsan.supp (each entry names its library and says why). The logs stay in
# out/sanitized-login/.
set -euo pipefail
cd "$(dirname "$0")/.."
source tests/window/virtual-display.sh
tree=${1:-build/sanitize}
limit=${PET_SANITIZED_LOGIN_SECONDS:-300}
for program in petclient devserver; do
  [ -x "$tree/bin/$program" ] || { echo "sanitized login: $tree/bin/$program is not built" >&2; exit 1; }
done
logs=out/sanitized-login
rm -rf "$logs" && mkdir -p "$logs/writable"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitize/lsan.supp:print_suppressions=1"

xvfb="" server="" client=""
cleanup() {
  for process in "$client" "$server" "$xvfb"; do
    [ -n "$process" ] && kill -9 "$process" 2>/dev/null || true
  done
  return 0
}
trap cleanup EXIT
fail() {
  echo "sanitized login: $*" >&2
  for log in client devserver; do
    echo "--- the last lines of $logs/$log.log:" >&2
    tail -n 60 "$logs/$log.log" >&2 || true
  done
  exit 1
}
started=$SECONDS
deadline=$((SECONDS + limit))

start_virtual_display "$logs" 1280x800x24
[ -n "$display" ] || fail "the X server did not start"

"$tree/bin/devserver" --settings res/settings.json --http-port 0 >"$logs/devserver.log" 2>&1 &
server=$!
port=""
while [ $SECONDS -lt $deadline ] && kill -0 "$server" 2>/dev/null; do
  port=$(sed -n 's|^bootstrap files on http://127.0.0.1:\([0-9]*\)/$|\1|p' "$logs/devserver.log")
  [ -n "$port" ] && break
  sleep 0.2
done
[ -n "$port" ] || fail "the local server did not start"
cat >"$logs/settings.json" <<JSON
{"info": {"platform": 0,
          "server_info": "http://127.0.0.1:$port/server_info.json",
          "origin_url": "http://127.0.0.1:$port/origin_info.json"},
 "config": {"developer": true, "REMOTE_LOG": 0}}
JSON

# The GL driver stays loaded to the end of the run, so its leak has a name to suppress.
driver=$(kept_gl_driver)

# The client's own player logs in and stops a moment after it; the frames are only a bound, the
# deadline below is the real one. Its terminal shows every line (--verbose), which the checks below
# read together with the sanitizers' reports; its log file stays in the run's folder.
DISPLAY=":$display" SDL_AUDIODRIVER=dummy LD_PRELOAD="$driver" "$tree/bin/petclient" --resources . --writable "$logs/writable/" \
  --settings "$logs/settings.json" --autoplay player1 --frames 100000 --verbose --log "$logs/client-file.log" \
  >"$logs/client.log" 2>&1 &
client=$!
while [ $SECONDS -lt $deadline ] && kill -0 "$client" 2>/dev/null; do sleep 0.5; done
kill -0 "$client" 2>/dev/null && fail "the client still runs after $limit s"
status=0
wait "$client" || status=$?
client=""
# The server ends on SIGTERM through its own clean-up, where its leaks are looked for.
kill -TERM "$server"
server_status=0
wait "$server" || server_status=$?
server=""
kill -TERM "$xvfb" 2>/dev/null || true
wait "$xvfb" 2>/dev/null || true
xvfb=""

reports='ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: (Address|Leak|UndefinedBehavior)Sanitizer'
for log in client devserver; do
  if grep -Eq "$reports" "$logs/$log.log"; then fail "a sanitizer report in $logs/$log.log"; fi
done
grep -q "drawing offscreen" "$logs/client.log" && fail "the client opened no window"
grep -q "logged in as" "$logs/client.log" || fail "the client did not log in"
grep -q "scene entered: HomeScene" "$logs/client.log" || fail "the client did not reach the home screen"
[ "$status" -eq 0 ] || fail "the client ended with status $status"
[ "$server_status" -eq 0 ] || fail "the local server ended with status $server_status"
echo "sanitized login: the sample player reached the home screen in $((SECONDS - started)) s with no sanitizer report"
