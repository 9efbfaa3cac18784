#!/usr/bin/env bash
# Builds the Windows (i686-w64-mingw32) libraries the win32 preset links: SQLite, pugixml and
# libsodium, all static, from Debian's source packages only (apt-get source, so deb-src lines
# must be configured). The results are kept under build/win32-deps/<name>-<version>; a version
# already built there is not built again.
#   cmake/win32/build-deps.sh [output folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/build/win32-deps}
triple=i686-w64-mingw32
cc=$triple-gcc-posix
cxx=$triple-g++-posix
ar=$triple-ar
jobs=$(( $(nproc 2>/dev/null || echo 2) < 4 ? $(nproc 2>/dev/null || echo 2) : 4 ))
mkdir -p "$out/src" "$out/include" "$out/lib"

# The source package's version as apt sees it, without the Debian revision and epoch.
upstream_version() {
  apt-cache showsrc "$1" | awk '/^Version:/ { print $2; exit }' | sed -e 's/^[0-9]*://' -e 's/-[^-]*$//'
}

# Unpacks Debian's source package $1 (Debian patches applied) into $out/src and prints its folder.
unpack() {
  local package=$1 version=$2 folder
  folder="$out/src/$package-$version"
  if [ ! -d "$folder" ]; then
    (cd "$out/src" && apt-get source -qq "$package" >/dev/null 2>&1) \
      || { echo "build-deps: apt-get source $package failed (are deb-src lines configured?)" >&2; exit 1; }
  fi
  echo "$folder"
}

build_sqlite() {
  local version stamp src
  version=$(upstream_version sqlite3)
  stamp="$out/sqlite3-$version.done"
  [ -f "$stamp" ] && return 0
  src=$(unpack sqlite3 "$version")
  echo "build-deps: SQLite $version (the amalgamation, made by its own tool)"
  # The amalgamation is target independent: it is generated with the build machine's tools.
  mkdir -p "$src/amalgamation"
  (cd "$src/amalgamation" && ../configure -q >/dev/null && make -s sqlite3.c sqlite3.h >/dev/null)
  $cc -O2 -DSQLITE_THREADSAFE=1 -DSQLITE_DQS=0 -c "$src/amalgamation/sqlite3.c" -o "$out/src/sqlite3.o"
  $ar rcs "$out/lib/libsqlite3.a" "$out/src/sqlite3.o"
  cp "$src/amalgamation/sqlite3.h" "$src/amalgamation/sqlite3ext.h" "$out/include/" 2>/dev/null \
    || cp "$src/amalgamation/sqlite3.h" "$out/include/"
  touch "$stamp"
}

build_pugixml() {
  local version stamp src
  version=$(upstream_version pugixml)
  stamp="$out/pugixml-$version.done"
  [ -f "$stamp" ] && return 0
  src=$(unpack pugixml "$version")
  echo "build-deps: pugixml $version"
  $cxx -O2 -std=c++17 -c "$src/src/pugixml.cpp" -o "$out/src/pugixml.o"
  $ar rcs "$out/lib/libpugixml.a" "$out/src/pugixml.o"
  cp "$src/src/pugixml.hpp" "$src/src/pugiconfig.hpp" "$out/include/"
  touch "$stamp"
}

build_sodium() {
  local version stamp src
  version=$(upstream_version libsodium)
  stamp="$out/libsodium-$version.done"
  [ -f "$stamp" ] && return 0
  src=$(unpack libsodium "$version")
  echo "build-deps: libsodium $version (its autotools cross build, as its msys2 script does)"
  # Debian's source package ships no generated configure script.
  [ -x "$src/configure" ] || (cd "$src" && autoreconf -fi >/dev/null 2>&1)
  mkdir -p "$src/build-win32"
  (cd "$src/build-win32" \
    && ../configure -q --host=$triple --prefix="$out" --disable-shared --enable-static \
         CC=$cc CFLAGS="-O2 -fno-stack-protector" >/dev/null \
    && make -s -j "$jobs" install >/dev/null)
  touch "$stamp"
}

build_sqlite
build_pugixml
build_sodium
echo "build-deps: libraries in $out"
