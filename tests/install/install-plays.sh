#!/usr/bin/env bash
# Installs a build tree into a temporary prefix and plays what was installed, as a packager's
# user would: no installed file may name the checkout or the build tree, and the installed
# launcher, started from a folder of its own with the sample player, brings the client to the
# home screen at a window of a virtual X server (headless where there is no Xvfb) with no "not
# found" warning; a second launch while it runs says so and ends.
#   tests/install/install-plays.sh BUILD_TREE CHECKOUT
set -euo pipefail
tree=$(cd "$1" && pwd)
checkout=$(cd "$2" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/install-plays.XXXXXX")
xvfb="" first=""
cleanup() {
  for process in "$first" "$xvfb"; do
    [ -n "$process" ] && kill "$process" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "install test: $*" >&2
  for log in "$work/client.log" "$work/state/petclient/server.log" "$work/second.txt"; do
    [ -f "$log" ] && { echo "--- the last lines of $log:" >&2; tail -n 40 "$log" >&2; }
  done
  exit 1
}

prefix=$work/prefix
cmake --install "$tree" --prefix "$prefix" >"$work/install.txt" || fail "cmake --install failed"
for program in petclient petclient-server petclient-play; do
  [ -x "$prefix/bin/$program" ] || fail "$prefix/bin/$program was not installed"
done
for file in share/petclient/res/settings.json share/petclient/res/data/md5 share/petclient/src/fight/md5 \
            share/petclient/tools/devserver/data/player.json share/man/man6/petclient-play.6; do
  [ -f "$prefix/$file" ] || fail "$file was not installed"
done
# The launcher says which account it plays and that progress is not kept, before it starts anything.
help=$("$prefix/bin/petclient-play" --help) || fail "petclient-play --help failed"
grep -q "sample player" <<<"$help" && grep -q "progress is not kept" <<<"$help" ||
  fail "petclient-play --help names neither the account nor the progress: $help"
# Pictures the build drew are installed with the checkout's own.
[ -n "$(find "$prefix/share/petclient/res/UI" -name '*.png' -print -quit)" ] || fail "no generated picture was installed"

# Neither the checkout's path nor the build tree's, in any installed file (text or binary).
for path in "$checkout" "$tree"; do
  if named=$(grep -rlF -- "$path" "$prefix"); then
    fail "installed files name $path: $(echo "$named" | head -5 | tr '\n' ' ')"
  fi
done

# Played from elsewhere, with a home and folders of its own.
mkdir -p "$work/elsewhere" "$work/home"
export HOME=$work/home XDG_STATE_HOME=$work/state XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=dummy
unset DISPLAY
mode=(--headless)
if command -v Xvfb >/dev/null; then
  source "$checkout/tests/window/virtual-display.sh"
  start_virtual_display "$work" 1024x640x24
  [ -n "$display" ] || fail "the X server did not start"
  export DISPLAY=":$display"
  mode=()
fi
cd "$work/elsewhere"
"$prefix/bin/petclient-play" --existing "${mode[@]}" --autoplay player1 --frames 100000 --log "$work/client.log" \
  >"$work/first.txt" 2>&1 &
first=$!
# A second launch while the first runs: refused, and nothing started.
for _ in $(seq 1 100); do [ -s "$work/state/petclient/server.log" ] && break; sleep 0.1; done
status=0
"$prefix/bin/petclient-play" --existing --headless --frames 10 >"$work/second.txt" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "a second launch while one runs did not end with an error"
grep -q "already running" "$work/second.txt" || fail "a second launch did not say a game runs"

deadline=$((SECONDS + 240))
while [ $SECONDS -lt $deadline ] && kill -0 "$first" 2>/dev/null; do sleep 0.5; done
kill -0 "$first" 2>/dev/null && fail "the launcher still runs after 240 s"
status=0
wait "$first" || status=$?
first=""
[ "$status" -eq 0 ] || fail "the launcher ended with status $status: $(tail -5 "$work/first.txt")"
grep -q "scene entered: HomeScene" "$work/client.log" || fail "the client did not reach the home screen"
# A file missing from the install is one the build tree holds: the sounds, which the checkout does
# not hold either, are missing from every run alike (and the window's run loads them; a headless
# one does not).
missing=$(grep -h "not found" "$work/client.log" "$work/first.txt" | while IFS= read -r line; do
  sound=$(sed -n 's/.*sound file not found: //p' <<<"$line")
  if [ -n "$sound" ] && [ ! -e "$checkout/res/$sound" ] && [ ! -e "$tree/res/$sound" ]; then continue; fi
  echo "$line"
done)
[ -z "$missing" ] || fail "files were not found: $(head -5 <<<"$missing")"
echo "install test: installed into $prefix, no file names the checkout, the launcher reached the home screen"
