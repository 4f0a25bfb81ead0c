#!/usr/bin/env bash
# Builds the Debian package dlazko_<version>_<architecture>.deb from this
# clone, into BUILD-FOLDER (build-package/ when none is given), and prints
# the package's path. The build is Debian's: installed under /usr, the
# program in /usr/games, with Debian's compiler and linker flags.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
build=${1:-$root/build-package}
# What the package build needs beyond building the game: dpkg-shlibdeps and
# dpkg-buildflags.
"$root/tools/setup.sh" --no-build dpkg-dev
flags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF -DDLAZKO_BENCH=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DCMAKE_MODULE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" -j"$(nproc)"
rm -f "$build"/dlazko_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/dlazko_*.deb
