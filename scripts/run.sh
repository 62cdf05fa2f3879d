#!/usr/bin/env bash
# Installs what is missing, builds, and runs the client. With a display it opens a window;
# without one it runs headless and writes a screenshot of the last screen to out/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release
mkdir -p out
exec build/release/bin/engine-demo --screenshot out/demo.png "$@"
