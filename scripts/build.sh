#!/usr/bin/env bash
# Configures and builds one tree: scripts/build.sh release|sanitize|clang
# (clang: the whole tree in release form with clang instead of gcc, in build/clang)
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-release}
case "$kind" in
  release)  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null ;;
  sanitize) cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPET_SANITIZE=ON >/dev/null ;;
  clang)    CC=clang CXX=clang++ cmake -S . -B build/clang -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null ;;
  *) echo "usage: scripts/build.sh release|sanitize|clang" >&2; exit 2 ;;
esac
cmake --build "build/$kind" --parallel "$(nproc)"
