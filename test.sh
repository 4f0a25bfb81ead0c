#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
# Beyond the build: an X server, input and screenshots for the end-to-end
# test, the desktop entry checker for the installation test, and clang with
# its sanitizer and libFuzzer runtimes and symbolizer for the sanitized run.
"$root/tools/setup.sh" xvfb xdotool imagemagick desktop-file-utils clang libclang-rt-14-dev llvm-14
(cd "$root/build" && ctest --output-on-failure -j"$(nproc)")
"$root/tools/test-sanitized.sh"
