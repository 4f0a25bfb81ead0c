#!/usr/bin/env bash
# Installs the built project into a temporary prefix and checks what a
# desktop needs: the program, a valid desktop entry and AppStream metadata,
# the icons and the sounds, and the desktop entry started for real, as a
# GLib-based menu starts it, in a temporary HOME on a private X server with
# PATH not holding the installation.
set -euo pipefail
build=$1
# A space in the prefix: the entry's Exec must quote the program's path.
prefix=$(mktemp -d "${TMPDIR:-/tmp}/dlazko install.XXXXXX")
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$prefix"
}
trap cleanup EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -x "$prefix/bin/dlazko" ] || fail "no program"
# The sound module, loaded by the program at the first sound, relative to itself.
ls "$prefix"/lib*/dlazko/libdlazko_sound.so >/dev/null 2>&1 || fail "no sound module"
desktop-file-validate "$prefix/share/applications/dlazko.desktop" || fail "desktop entry invalid"
grep -qx 'Comment=Logická hra' "$prefix/share/applications/dlazko.desktop" || fail "no comment"
for size in 16 24 32 48 64 128 256; do
  [ -s "$prefix/share/icons/hicolor/${size}x${size}/apps/dlazko.png" ] || fail "no ${size}px icon"
done
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/dlazko.svg" || fail "no scalable icon"
[ -s "$prefix/share/man/man6/dlazko.6.gz" ] || fail "no manual page"
[ -s "$prefix/lib/dlazko/libdlazko_sound.so" ] || fail "no sound module"
for sound in posun.wav Finish.wav; do
  [ -s "$prefix/share/dlazko/sounds/$sound" ] || fail "no $sound"
done
appstreamcli validate --no-net "$prefix/share/metainfo/cz.tahovnice.dlazko.metainfo.xml" || fail "AppStream metadata invalid"
entry=$prefix/share/applications/dlazko.desktop
grep -qxF "Exec=\"$prefix/bin/dlazko\" --data-folder" "$entry" \
  || fail "the desktop entry does not start the installed program: $(grep ^Exec= "$entry")"

# Started from the menu: the game lives in the data folder, not in HOME.
home=$prefix/home
mkdir "$home"
data=$home/.local/share/dlazko
. "$(dirname "$0")/../../tools/wait-for.sh"
. "$(dirname "$0")/../../tools/private-xvfb.sh"
start_private_xvfb 1024x768x24 "$prefix/xvfb.log" || fail "no X server of our own"
. "$(dirname "$0")/menu-start.sh"
start_from_menu "$entry" "$home" "$prefix/launch.log"
play_until_konec "$data"
for file in posun.wav Finish.wav Dlazko.rek Dlazko.ini; do
  [ -s "$data/$file" ] || fail "no $file in the data folder"
done
cmp -s "$data/posun.wav" "$prefix/share/dlazko/sounds/posun.wav" || fail "the move sound was not copied"
stray=$(find "$home" -mindepth 1 -maxdepth 1 -type f)
[ -z "$stray" ] || fail "files in HOME itself: $stray"
# A sound of the player's own stays.
printf 'mine' >"$data/posun.wav"
start_from_menu "$entry" "$home" "$prefix/launch.log"
[ "$(cat "$data/posun.wav")" = mine ] || fail "the game replaced the player's own sound"
kill "$app_pid"
wait_for game_ended || fail "the game did not end when told to"
app_pid=""

# A data folder that cannot be had shows the error dialog, and
# the game ends when it is closed.
(cd / && exec env XDG_DATA_HOME=relative HOME="$home" "$prefix/bin/dlazko" --data-folder >"$prefix/app.log" 2>&1) &
app_pid=$!
dialog=$(window_of "$app_pid" '^Dlazko 3x3 for Windows 95$') || fail "no error dialog for a relative XDG_DATA_HOME"
xdotool windowfocus --sync "$dialog" key --clearmodifiers Return || fail "the error dialog never took the focus"
wait_for game_ended || fail "the game did not end after the error"
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 1 ] || fail "the game ended with $status after the error, not 1"
[ ! -e /relative ] && [ ! -e "$home/relative" ] || fail "a relative data folder was made"

echo "install: all checks passed"
