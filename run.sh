#!/usr/bin/env bash
# The two commands of the repository.
#   ./run.sh demo   install what is missing, build, run the demo on a fresh data folder
#   ./run.sh test   install what is missing, build, run every test (also under the sanitizers)
#                   and each fuzzer for a bounded time
#   ./run.sh build  install what is missing and build (default preset)
#   ./run.sh win32  install the cross compiler and Wine, build the Windows dependencies from
#                   Debian's source packages, build the win32 preset and run its tests under
#                   Wine on a virtual display
#   ./run.sh test also builds and tests the win32 preset; when its tools cannot be installed
#   (no root, no network) it says so and skips that part.
# The Windows dependencies are built once into $ZQW_WIN32_DEPS (default build/win32-deps); a CI
# job that keeps that folder between runs skips their build (about 2 minutes).
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-dev
  libsqlite3-dev sqlite3 libpugixml-dev libcairo2-dev libpango1.0-dev libsodium-dev
  libcli11-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils qpdf fonts-liberation fonts-crosextra-carlito fonts-dejavu-core
  libx11-dev xvfb xdotool x11-apps
  libpq-dev postgresql python3
)

# The Windows build's tools: the cross compiler, what the dependencies' own builds need, and
# Wine (its 32-bit part needs the i386 architecture) with its fonts (Tahoma, which the dialogs
# ask for) and a virtual display to run the tests.
WIN32_PACKAGES=(g++-mingw-w64-i686 dpkg-dev tcl autoconf automake libtool python3 wine wine32 fonts-wine xvfb)
WIN32_DEPS=${ZQW_WIN32_DEPS:-$PWD/build/win32-deps}

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "run.sh: installing ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# apt-get source needs deb-src lines; they are added beside the system's deb lines when missing.
enable_debian_sources() {
  apt-cache showsrc sqlite3 >/dev/null 2>&1 && apt-cache showsrc sqlite3 | grep -q '^Package:' && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "run.sh: adding deb-src lines for Debian's source packages"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -e 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
      | $sudo tee /etc/apt/sources.list.d/zqw-debian-src.sources >/dev/null
  else
    # The one-line format of older systems.
    sed -n -e 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list \
      | $sudo tee /etc/apt/sources.list.d/zqw-debian-src.list >/dev/null
  fi
  $sudo apt-get update -qq
}

# wine32 is an i386 package: the architecture is added once, with the package lists it brings.
enable_i386() {
  dpkg --print-foreign-architectures | grep -qx i386 && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "run.sh: adding the i386 architecture for wine32"
  $sudo dpkg --add-architecture i386 && $sudo apt-get update -qq
}

jobs() { nproc 2>/dev/null || echo 2; }

build() {
  local preset=$1
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(jobs)"
}

run_fuzzers() {
  build fuzz
  local seconds=${ZQW_FUZZ_SECONDS:-20}
  shopt -s nullglob
  for f in build/fuzz/fuzz/fuzz_*; do
    [ -x "$f" ] || continue
    local name corpus
    name=$(basename "$f")
    corpus="fuzz/corpus/${name#fuzz_}"
    local work
    work=$(mktemp -d)
    [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
    echo "run.sh: fuzzing $name for ${seconds}s"
    # The font libraries' process-wide caches are not leaks of ours (see tests/lsan.supp);
    # a crashing input is kept beside the log, not in the source tree.
    LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
    "$f" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=0 \
      -artifact_prefix="$work.crash-" "$work" 2>"$work.log" \
      || { tail -50 "$work.log"; echo "run.sh: fuzzer $name failed"; return 1; }
    rm -rf "$work" "$work.log"
  done
}

# Installs what the Windows build and its tests need and builds the Windows dependencies from
# Debian's source packages; fails, without stopping the script, when that cannot be done here.
prepare_win32() {
  enable_i386 || return 1
  install_missing "${WIN32_PACKAGES[@]}" || return 1
  enable_debian_sources || return 1
  cmake/win32/build-deps.sh "$WIN32_DEPS" || return 1
}

build_win32() {
  cmake --preset win32 -DZQW_WIN32_DEPS="$WIN32_DEPS" >/dev/null
  cmake --build --preset win32 -j "$(jobs)"
}

case "${1:-}" in
  build)
    install_missing "${PACKAGES[@]}"
    build default
    ;;
  demo)
    install_missing "${PACKAGES[@]}"
    build default
    home=$(mktemp -d "${TMPDIR:-/tmp}/zqw-demo.XXXXXX")
    echo "run.sh: demo data folder $home"
    ZQW_HOME="$home" ./build/default/apps/zqwrev/zqwrev demo
    ;;
  test)
    install_missing "${PACKAGES[@]}"
    build default
    ctest --preset default
    build sanitize
    ctest --preset sanitize
    run_fuzzers
    if (prepare_win32); then
      build_win32
      ctest --preset win32
      echo "run.sh: all tests passed"
    else
      echo "run.sh: the Windows build was skipped: its tools (${WIN32_PACKAGES[*]}) or its dependencies' Debian source packages could not be installed"
      echo "run.sh: all other tests passed"
    fi
    ;;
  win32)
    prepare_win32
    build_win32
    ctest --preset win32
    ;;
  *)
    echo "usage: ./run.sh demo | test | build | win32" >&2
    exit 2
    ;;
esac
