#!/usr/bin/env bash
# Installs what is missing, builds, starts the local server and runs the client through the
# start-up and login with a sample account. With a display it opens a window; without one it
# runs headless. The last screen is written to out/last-screen.png and the scenes entered to
# out/scenes.log. Extra arguments go to the client (--headless, --frames N).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release
mkdir -p out
rm -rf out/client && mkdir -p out/client

build/release/bin/devserver --settings res/settings.json --http-port 0 --new-player 1 >out/devserver.log 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
port=""
for _ in $(seq 1 100); do
  port=$(sed -n 's|^bootstrap files on http://127.0.0.1:\([0-9]*\)/$|\1|p' out/devserver.log)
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

status=0
build/release/bin/petclient --resources . --writable out/client/ --settings out/run-settings.json \
  --autoplay player1 --frames 20000 --screenshot out/last-screen.png "$@" 2>&1 | tee out/client.log || status=$?
grep -E "scene entered|logged in as" out/client.log >out/scenes.log || true
echo "scenes entered (out/scenes.log):"
cat out/scenes.log
echo "last screen: out/last-screen.png"
exit "$status"
