#!/usr/bin/env bash
# Rewrites the reference pictures (tests/references/<screen>.png) and text records
# (tests/references/<screen>.txt) of the screens whose picture or record changed: runs the tests of
# a build tree with PET_REWRITE_REFERENCES set, then lists what moved.
# A screen that still matches keeps its reference, except that tiles masked in it (something moved
# there when it was written) are filled from the new picture where nothing moves this time.
# Look at the changed screens first (screenshots/changed-sheet.png of the failing run, or each
# screenshots/changed/<screen>.png), then commit the rewritten references with the change.
#
#   scripts/rewrite-references.sh [build-tree] [ctest arguments, e.g. -R test-home]
#
# Run over the whole suite (no ctest arguments), it also removes the references of screens the
# tests no longer take.
set -euo pipefail
source "$(dirname "$0")/help.sh" "$@"
cd "$(dirname "$0")/.."
build=${1:-build/dev}
shift || true
if [[ ! -d $build ]]; then
  echo "no build tree $build: configure and build it first" >&2
  exit 2
fi
cmake --build "$build" -j4
whole=0
if [[ $# -eq 0 ]]; then
  whole=1
  rm -rf "$build/screenshots"
fi
status=0
PET_REWRITE_REFERENCES=1 ctest --test-dir "$build" -j4 --output-on-failure "$@" || status=$?
if [[ $whole == 1 ]]; then
  while IFS= read -r reference; do
    screen=${reference#tests/references/}
    if [[ ! -f $build/screenshots/$screen ]]; then
      echo "removed the reference of a screen no test takes: $reference"
      rm -f "$reference"
    fi
  done < <(find tests/references -name '*.png' -o -name '*.txt' | sort)
fi
# The real screenshots the comparison's own test alters (tests/art/screens/<screen>.png) are
# taken again with their references, so that each unaltered one still matches its reference.
while IFS= read -r kept; do
  screen=${kept#tests/art/screens/}
  if [[ -f $build/screenshots/$screen ]]; then cp "$build/screenshots/$screen" "$kept"; fi
done < <(find tests/art/screens -name '*.png' | sort)
echo "references changed:"
git status --short tests/references tests/art/screens
if [[ $status != 0 ]]; then
  echo "some tests failed for other reasons than their pictures: see above" >&2
fi
exit $status
