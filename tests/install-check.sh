#!/usr/bin/env bash
# Installs the built project into a temporary prefix and checks what a
# desktop needs: the program, a valid desktop entry, the icons and the sounds.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -x "$prefix/bin/dlazko" ] || fail "no program"
# The sound module, loaded by the program at the first sound, relative to itself.
ls "$prefix"/lib*/dlazko/libdlazko_sound.so >/dev/null 2>&1 || fail "no sound module"
desktop-file-validate "$prefix/share/applications/dlazko.desktop" || fail "desktop entry invalid"
grep -qx 'Comment=Logická hra' "$prefix/share/applications/dlazko.desktop" || fail "no comment"
for size in 16 32 48 64 128 256; do
  [ -s "$prefix/share/icons/hicolor/${size}x${size}/apps/dlazko.png" ] || fail "no ${size}px icon"
done
[ -s "$prefix/lib/dlazko/libdlazko_sound.so" ] || fail "no sound module"
for sound in posun.wav Finish.wav; do
  [ -s "$prefix/share/dlazko/sounds/$sound" ] || fail "no $sound"
done
echo "install: all checks passed"
