#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the client need. Idempotent: when every
# package is present it only checks and returns.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config ccache
  # The sanitizer and fuzzer runtimes of the default clang (the name follows its version).
  clang libclang-rt-dev lld clang-format
  libprotobuf-dev protobuf-compiler
  zlib1g-dev libssl-dev nlohmann-json3-dev libcurl4-openssl-dev libminizip-dev
  # SDL2's image library brings the PNG library; the sound library (ALSA) is read for its errors.
  libsdl2-dev libx11-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libasound2-dev fonts-noto-cjk
  # The system's font for the texts' language, where the resources hold none.
  libfontconfig-dev
  libpugixml-dev libsimdjson-dev
  libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-bin
  xvfb x11-utils xdotool openbox python3
  # The start benchmark (bench/app/StartReadsBench.cpp) counts the client's reads by a system-call trace.
  strace
  # The validators of the launcher's .desktop file and of the AppStream metadata; the installed
  # commands' manual pages, made from their --help.
  desktop-file-utils appstream help2man
)

missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} > 0)); then
  echo "setup: installing ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo=sudo; fi
  log=$(mktemp)
  if ! { $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq \
        --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "setup: package installation failed" >&2
    exit 1
  fi
  rm -f "$log"
fi
