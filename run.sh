#!/usr/bin/env bash
# The two commands of the repository.
#   ./run.sh demo   install what is missing, build, run the demo on a fresh data folder
#   ./run.sh test   install what is missing, build, run every test (also under the sanitizers)
#                   and each fuzzer for a bounded time
#   ./run.sh build  install what is missing and build (default preset)
#   ./run.sh win32  install the cross compiler, build the Windows dependencies from Debian's
#                   source packages (cached in build/win32-deps), build the win32 preset and,
#                   where Wine is installed, run its test host under Wine
#   ./run.sh test also runs the win32 preset's tests when mingw-w64 and Wine are both present.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-dev
  libsqlite3-dev sqlite3 libpugixml-dev libcairo2-dev libpango1.0-dev libsodium-dev
  libcli11-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils qpdf fonts-liberation fonts-crosextra-carlito fonts-dejavu-core
  libx11-dev xvfb xdotool x11-apps
  libpq-dev postgresql
)

# The Windows build's tools: the cross compiler, and what the dependencies' own builds need.
WIN32_PACKAGES=(g++-mingw-w64-i686 dpkg-dev tcl autoconf automake libtool)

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
  sed -e 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
    | $sudo tee /etc/apt/sources.list.d/zqw-debian-src.sources >/dev/null
  $sudo apt-get update -qq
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

have_win32_tools() {
  command -v i686-w64-mingw32-g++-posix >/dev/null 2>&1 && command -v wine >/dev/null 2>&1
}

build_win32() {
  enable_debian_sources
  cmake/win32/build-deps.sh
  build win32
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
    if have_win32_tools; then
      install_missing "${WIN32_PACKAGES[@]}"
      build_win32
      ctest --preset win32
    fi
    echo "run.sh: all tests passed"
    ;;
  win32)
    install_missing "${WIN32_PACKAGES[@]}"
    build_win32
    if command -v wine >/dev/null 2>&1; then ctest --preset win32; fi
    ;;
  *)
    echo "usage: ./run.sh demo | test | build | win32" >&2
    exit 2
    ;;
esac
