#!/usr/bin/env bash
# Configures and builds one tree: scripts/build.sh release|sanitize|clang|dev [label | --target TARGET...]
# (sanitize: a debug tree with both sanitizers, built with clang, whose -O0 with both sanitizers
# compiles in half the time gcc takes; clang: the tree in release form with clang instead of gcc;
# dev: one source per compile and no precompiled headers, as a tree configured plainly; each in
# build/<kind>, configured through its preset in CMakePresets.json)
# With --target, only the targets named are built. With a label, only the programs of the tests carrying that label are built (what
# `ctest -L label` then runs), instead of the whole tree. Every tree treats a warning in
# the project's own code as an error (PET_WERROR), so a change that brings one in fails CI.
set -euo pipefail
source "$(dirname "$0")/help.sh" "$@"
cd "$(dirname "$0")/.."
kind=${1:-release}
label=${2:-}
named=()
if [[ $label == --target ]]; then
  named=("${@:3}")
  label=""
  ((${#named[@]} > 0)) || { echo "build: --target needs a target" >&2; exit 2; }
fi
# The trees are named in CMakePresets.json (dev: the non-unity tree without precompiled headers).
# The library check (scripts/check-libraries.py) reads the targets from CMake's file API, whose
# query must stand in the tree before CMake configures it the first time.
case "$kind" in
  release|sanitize|clang|dev)
    mkdir -p "build/$kind/.cmake/api/v1/query" && : >"build/$kind/.cmake/api/v1/query/codemodel-v2"
    cmake --preset "$kind" >/dev/null ;;
  *) echo "usage: scripts/build.sh release|sanitize|clang|dev [label]" >&2; exit 2 ;;
esac
targets=()
if ((${#named[@]} > 0)); then
  cmake --build "build/$kind" --parallel "${PET_BUILD_JOBS:-$(nproc)}" --target "${named[@]}"
elif [[ -n $label ]]; then
  # ctest names the tests of the label; their programs are the build's own (bin/<target>), found
  # in the add_test lines of the CTestTestfile.cmake files (ctest lists no command for a program
  # not built yet), as the command or one of its words (a split program's pieces run it through
  # scripts/test-piece.py).
  mapfile -t targets < <(ctest --test-dir "build/$kind" -N -L "$label" --show-only=json-v1 |
    python3 -c 'import json, pathlib, re, sys
tree = pathlib.Path(sys.argv[1]).resolve()
names = {test["name"] for test in json.load(sys.stdin)["tests"]}
programs = set()
for testfile in tree.rglob("CTestTestfile.cmake"):
    for name, command in re.findall(r"^add_test\(\[=\[(.+?)\]=\] (.*)$", testfile.read_text(), re.M):
        for word in re.findall(r"\"([^\"]+)\"", command):
            path = pathlib.Path(word)
            if name in names and path.parent == tree / "bin":
                programs.add(path.name)
print("\n".join(sorted(programs)))' "build/$kind")
  if ((${#targets[@]} == 0)); then
    echo "build: no tests labelled $label in build/$kind" >&2
    exit 1
  fi
  echo "build: $kind, the programs of the tests labelled $label: ${targets[*]}"
  cmake --build "build/$kind" --parallel "${PET_BUILD_JOBS:-$(nproc)}" --target "${targets[@]}"
else
  cmake --build "build/$kind" --parallel "${PET_BUILD_JOBS:-$(nproc)}"
fi
