#!/usr/bin/env bash
# Starts the local server with the given options, waits until it has said whether its developer
# mode is on (it reads every table first, which a busy machine or a sanitizer build makes slow:
# the wait is bounded at 120 s of real time, not a guess of how long a start takes), stops it
# and prints what it wrote.
#   devserver-banner.sh <devserver> [options]
set -u
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$@" >"$log" 2>&1 &
server=$!
deadline=$((SECONDS + 120))
while [ $SECONDS -lt $deadline ] && kill -0 "$server" 2>/dev/null && ! grep -q "developer mode o" "$log"; do
  sleep 0.1
done
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
cat "$log"
