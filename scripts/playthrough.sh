#!/usr/bin/env bash
# Plays the client through its window as a person would, with real X input events only, under a
# virtual X server (scripts/playthrough.py says what it plays and how each step is checked):
#   scripts/playthrough.sh [--record | --record-all] [--only new|existing]
# The client runs as scripts/run.sh starts it (from the release tree, or PET_RUN_TREE's);
# the screenshots of the steps go to out/playthrough/. --record writes the missing reference pictures
# in tests/playthrough/ from what the window shows, --record-all every one anew.
set -euo pipefail
source "$(dirname "$0")/help.sh" "$@"
cd "$(dirname "$0")/.."
if [ -z "${PLAYTHROUGH_SCREEN:-}" ]; then
  scripts/setup.sh
  tree=${PET_RUN_TREE:-build/release}
  if [ -z "${PET_RUN_TREE:-}" ]; then scripts/build.sh release; fi
  [ -x "$tree/bin/layout-point" ] || { echo "playthrough: $tree/bin/layout-point is not built" >&2; exit 1; }
  screen_dir=$(mktemp -d)
  trap 'rm -rf "$screen_dir"' EXIT
  status=0
  PLAYTHROUGH_SCREEN="$screen_dir" xvfb-run -a -s "-screen 0 1920x1080x24 -fbdir $screen_dir" "$0" "$@" || status=$?
  exit "$status"
fi
rm -rf out/playthrough && mkdir -p out/playthrough
exec python3 scripts/playthrough.py "$PLAYTHROUGH_SCREEN" "$@"
