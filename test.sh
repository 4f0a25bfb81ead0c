#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
# Beyond the build: an X server, input and screenshots for the end-to-end
# test, and the desktop entry checker for the installation test.
"$root/tools/setup.sh" xvfb xdotool imagemagick desktop-file-utils
cd "$root/build"
ctest --output-on-failure -j"$(nproc)"
