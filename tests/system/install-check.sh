#!/usr/bin/env bash
# Installs the built project into a temporary prefix and checks what a
# desktop needs: the program, a valid desktop entry and AppStream metadata,
# the icons and the sounds, and the launcher that the desktop entry starts,
# run for real in a temporary HOME on a private X server.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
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
for size in 16 32 48 64 128 256; do
  [ -s "$prefix/share/icons/hicolor/${size}x${size}/apps/dlazko.png" ] || fail "no ${size}px icon"
done
[ -s "$prefix/lib/dlazko/libdlazko_sound.so" ] || fail "no sound module"
for sound in posun.wav Finish.wav; do
  [ -s "$prefix/share/dlazko/sounds/$sound" ] || fail "no $sound"
done
appstreamcli validate --no-net "$prefix/share/metainfo/cz.tahovnice.dlazko.metainfo.xml" || fail "AppStream metadata invalid"
grep -qx 'Exec=dlazko-launcher' "$prefix/share/applications/dlazko.desktop" || fail "the desktop entry does not start the launcher"

# Started from the menu: the game lives in the data folder, not in HOME.
home=$prefix/home
mkdir "$home"
data=$home/.local/share/dlazko
. "$(dirname "$0")/../../tools/wait-for.sh"
. "$(dirname "$0")/../../tools/private-xvfb.sh"
start_private_xvfb 1024x768x24 "$prefix/xvfb.log" || fail "no X server of our own"
(cd / && exec env -u XDG_DATA_HOME HOME="$home" "$prefix/bin/dlazko-launcher" >"$prefix/app.log" 2>&1) &
app_pid=$!
main_win=$(window_of "$app_pid" '^Tahovnice$') \
  || fail "the game's window never appeared"
xdotool windowfocus --sync "$main_win"
wait_for test -s "$data/Dlazko.rek" || fail "no score file in the data folder"
# Konec writes the settings and ends the game.
xdotool windowfocus --sync "$main_win" key --clearmodifiers ctrl+x
game_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
wait_for game_ended || fail "the game did not end on Konec"
wait "$app_pid" || fail "the game ended with an error: $(cat "$prefix/app.log")"
app_pid=""
for file in posun.wav Finish.wav Dlazko.rek Dlazko.ini; do
  [ -s "$data/$file" ] || fail "no $file in the data folder"
done
cmp -s "$data/posun.wav" "$prefix/share/dlazko/sounds/posun.wav" || fail "the move sound was not copied"
stray=$(find "$home" -mindepth 1 -maxdepth 1 -type f)
[ -z "$stray" ] || fail "files in HOME itself: $stray"
# A sound of the player's own stays.
printf 'mine' >"$data/posun.wav"
(cd / && exec env -u XDG_DATA_HOME HOME="$home" "$prefix/bin/dlazko-launcher" >"$prefix/app.log" 2>&1) &
app_pid=$!
window_of "$app_pid" '^Tahovnice$' >/dev/null \
  || fail "the game's window never appeared the second time"
[ "$(cat "$data/posun.wav")" = mine ] || fail "the launcher replaced the player's own sound"

echo "install: all checks passed"
