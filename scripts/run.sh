#!/usr/bin/env bash
# Installs what is missing, builds the game, starts the local server and runs the client against it.
#   scripts/run.sh [--fresh] [--existing] [--clock EPOCH] [--seed N] [--fault <command>=<fault>] [--runs N] [client arguments]
# It builds only what it runs (the client, the local server and the pictures) in build/release:
# the first build takes several minutes (PET_BUILD_JOBS sets how many compilers run at once, all
# the processors by default), later ones seconds. The client keeps its device data (device id,
# sound switches, battle speed, last server and account, downloaded files) in out/client/ from one
# run to the next; --fresh empties it first, as does a run without a window. Game progress lives
# on the local server, which starts again with every run.
# A new account by default: it plays the start road; --existing logs in the sample player, who
# arrives at the home screen. --clock starts the local server's clock at that second (UTC epoch).
# --seed N gives the local server's battles and draws that seed (random without it), so that a
# run played the same way meets the same fights and the same draws.
# With a display the window opens and the game is left to the person in front of it until the
# window is closed. Without one (or with --headless) the client plays the start-up itself, ends a
# moment into the first tutorial steps (after the login, for the sample player) and writes the
# last screen to out/last-screen.png; the scenes entered go to out/scenes.log either way.
# --fault C=F (repeatable) makes the local server misbehave at the first request C, as its --fault
# does: for instance --fault CLogin=trickle spreads the login reply over ten seconds.
# --runs N starts the client N times in turn against the one local server, each once the last
# has ended (as a person closes the game and opens it again: a new login with the progress kept);
# the log of each run but the last is kept as out/client-K.log. Other
# arguments go to the client (--frames N, --verbose, ...). PET_RUN_TREE names another build tree to run (one
# built by hand, e.g. build/dev); by default the release tree, built first.
set -euo pipefail
source "$(dirname "$0")/help.sh" "$@"
cd "$(dirname "$0")/.."
player=(--new-player 1)
server_args=()
headless=""
fresh=""
client_args=()
runs=1
while [ $# -gt 0 ]; do
  case "$1" in
    --fresh) fresh=1 ;;
    --existing) player=() ;;
    --clock)
      [ $# -ge 2 ] || { echo "--clock needs a second" >&2; exit 2; }
      server_args+=(--clock "$2"); shift ;;
    --seed)
      [ $# -ge 2 ] || { echo "--seed needs a number" >&2; exit 2; }
      server_args+=(--seed "$2"); shift ;;
    --runs)
      [[ $# -ge 2 && $2 =~ ^[1-9][0-9]?$ ]] || { echo "--runs needs a number from 1 to 99" >&2; exit 2; }
      runs=$2; shift ;;
    --headless) headless=1; client_args+=("$1") ;;
    --fault)
      [ $# -ge 2 ] || { echo "--fault needs <command>=<fault>" >&2; exit 2; }
      server_args+=(--fault "$2"); shift ;;
    *) client_args+=("$1") ;;
  esac
  shift
done
[ -z "${DISPLAY:-}" ] && headless=1
# A run without a window plays the start-up from a new device every time.
[ -n "$headless" ] && fresh=1
tree=${PET_RUN_TREE:-build/release}
echo "run.sh: checking the packages the game needs (scripts/setup.sh)"
scripts/setup.sh
if [ -z "${PET_RUN_TREE:-}" ]; then
  echo "run.sh: building the client, the local server and the pictures in build/release" \
       "(the first build takes several minutes)"
  scripts/build.sh release --target petclient devserver art
fi
mkdir -p out
if [ -n "$fresh" ]; then rm -rf out/client; fi
mkdir -p out/client

# The log of an earlier run is removed first: the redirect below truncates it only once the
# server's process has started, and until then the loop would read the old server's port.
rm -f out/devserver.log
echo "run.sh: starting the local server (its log: out/devserver.log)"
"$tree/bin/devserver" --settings res/settings.json --http-port 0 "${player[@]}" "${server_args[@]}" \
  >out/devserver.log 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
# The server reads every table before it listens, which takes seconds on a busy machine: the wait
# is bounded in seconds and ends early when the server has stopped.
port=""
deadline=$((SECONDS + 60))
while [ $SECONDS -lt $deadline ] && kill -0 "$server" 2>/dev/null; do
  # The log may not be there yet: the server's process makes it once it runs.
  port=$(sed -n 's|^bootstrap files on http://127.0.0.1:\([0-9]*\)/$|\1|p' out/devserver.log 2>/dev/null || true)
  [ -n "$port" ] && break
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "the local server did not start:" >&2
  cat out/devserver.log >&2
  exit 1
fi

# A development build on the account channel, pointed at the local server.
cat >out/run-settings.json <<JSON
{"info": {"platform": 0,
          "server_info": "http://127.0.0.1:$port/server_info.json",
          "origin_url": "http://127.0.0.1:$port/origin_info.json"},
 "config": {"developer": true, "REMOTE_LOG": 0}}
JSON

# Unattended, the client plays itself up to the login and stops; with a person, it waits for them.
unattended=()
[ -n "$headless" ] && unattended=(--autoplay player1 --frames 20000 --screenshot out/last-screen.png)
status=0
# The client's log (every line at info level and above) goes to out/client.log, which the scripts
# that follow a run read; the terminal shows its warnings and errors (every line with --verbose).
rm -f out/client.log out/client-[0-9]*.log
for ((run = 1; run <= runs; run++)); do
  if ((run == 1)); then
    echo "run.sh: starting the client (device data in out/client/, its log in out/client.log)"
  else
    mv out/client.log "out/client-$((run - 1)).log" 2>/dev/null || true
    echo "run.sh: starting the client again, run $run of $runs (the local server kept; the last run's log in out/client-$((run - 1)).log)"
  fi
  "$tree/bin/petclient" --resources . --writable out/client/ --settings out/run-settings.json --log out/client.log \
    "${unattended[@]}" "${client_args[@]}" || status=$?
  ((status == 0)) || break
done
grep -E "scene entered|logged in as" out/client.log >out/scenes.log || true
echo "scenes entered (out/scenes.log):"
cat out/scenes.log
[ -n "$headless" ] && echo "last screen: out/last-screen.png"
exit "$status"
