#!/usr/bin/env bash
# Installs what building and playing need on Debian 12, plus the packages
# named as arguments, and builds the project into build/ with the CMake
# options among the arguments (-D...). Called by run.sh (the game alone),
# test.sh (the test tools, and the tests) and bench.sh; package.sh passes
# --no-build and builds on its own.
set -euo pipefail

packages=(cmake g++ make pkg-config qt6-base-dev qt6-multimedia-dev libsndfile1-dev libpulse-dev libxcb1-dev
          libqt6multimedia6 fonts-liberation qt6-translations-l10n ccache)
options=()
build=yes
for argument in "$@"; do
  case "$argument" in
    --no-build) build=no ;;
    -D*) options+=("$argument") ;;
    *) packages+=("$argument") ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

[ "$build" = yes ] || exit 0
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
cmake --build "$root/build" -j"$(nproc)"
