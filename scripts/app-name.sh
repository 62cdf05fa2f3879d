#!/usr/bin/env bash
# Prints the application's name, the client window's title, as the top CMakeLists.txt names it
# (PET_APP_NAME), for the scripts that look for the window by its title:
#   scripts/app-name.sh
set -euo pipefail
source "$(dirname "$0")/help.sh" "$@"
name=$(sed -n 's/^set(PET_APP_NAME "\(.*\)")$/\1/p' "$(dirname "$0")/../CMakeLists.txt")
[ -n "$name" ] || { echo "app-name: no PET_APP_NAME in CMakeLists.txt" >&2; exit 1; }
echo "$name"
