#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
# Beyond building and playing: a private sound server and its recorder for
# the playback test, an X server, input, window titles (xprop), screenshots
# and Xlib (for a window manager's close message) for the end-to-end test, a
# window manager for the X11 tests, a headless compositor, Qt's Wayland
# platform and a virtual keyboard for the Wayland test, the desktop entry and
# AppStream checkers and
# GLib's launcher (gio) for the installation test, the package tools, lintian
# and file for the package test, Qt's private headers (the accessibility test
# switches the offscreen platform's accessibility on), D-Bus, the AT-SPI
# registry and its Python client for the run over the accessibility bus, and
# clang with its sanitizer and libFuzzer runtimes and symbolizer for the
# sanitized run.
"$root/tools/setup.sh" -DBUILD_TESTING=ON pulseaudio pulseaudio-utils xvfb xdotool x11-utils libx11-dev imagemagick desktop-file-utils appstream \
  libglib2.0-bin dpkg-dev lintian file qt6-base-private-dev dbus at-spi2-core python3-pyatspi \
  openbox sway qt6-wayland wtype \
  clang libclang-rt-14-dev llvm-14
(cd "$root/build" && ctest --output-on-failure -j"$(nproc)")
"$root/tools/test-sanitized.sh"
