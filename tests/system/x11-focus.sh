#!/usr/bin/env bash
# Under an X11 window manager (openbox on a private X server), Ctrl+K shows
# the preview without taking the keyboard from the main window: the next
# shortcut, Konec, still reaches the game. A preview the window manager
# minimises is hidden, and Ctrl+K shows it again.
# Usage: x11-focus.sh PATH-TO-dlazko
set -euo pipefail

program=$(readlink -f "$1")
work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
app_pid=""

. "$(dirname "$0")/test-run.sh"

cleanup() {
  end_run $? "$work" "$app_pid" "$wm_pid" "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/../../tools/private-xvfb.sh"
start_private_xvfb 1280x1024x24 "$work/xvfb.log" || fail "no X server of our own"

# openbox's own settings: new windows get the keyboard, as on most desktops.
# It runs the start-up command once it manages windows: a window mapped
# before that was seen never to be managed, nor shown.
HOME=$work openbox --sm-disable --startup "touch $work/wm-ready" >"$work/openbox.log" 2>&1 &
wm_pid=$!
wait_for test -e "$work/wm-ready" || fail "openbox did not start"

folder=$work/game
mkdir "$folder"
(cd "$folder" && exec "$program" >"$work/app.log" 2>&1) &
app_pid=$!
main_win=$(window_of "$app_pid" '^Tahovnice$') || fail "the main window never appeared"
main_focused() { [ "$(xdotool getwindowfocus)" = "$main_win" ]; }
wait_for main_focused || fail "the window manager never gave the main window the keyboard"
wait_for test -s "$folder/Dlazko.rek" || fail "the start-up wrote no score file"

preview_shown() { xdotool search --all --onlyvisible --pid "$app_pid" --name '^Obrázek$' >/dev/null; }
preview_hidden() { ! preview_shown; }
wait_for preview_shown || fail "the preview never showed"

step "minimised by the window manager, the preview is hidden; Ctrl+K shows it again, whole"
preview_win=$(xdotool search --all --onlyvisible --pid "$app_pid" --name '^Obrázek$')
xdotool windowminimize --sync "$preview_win"
# Once the game has heard of the minimising it hides the preview: the window
# manager drops the window's WM_STATE. A Ctrl+K before that would hide a
# preview that the game still takes for shown.
preview_withdrawn() { xprop -id "$preview_win" WM_STATE | grep -q 'not found'; }
wait_for preview_withdrawn || fail "the game did not hide the minimised preview"
preview_hidden || fail "the minimised preview showed again"
xdotool key ctrl+k
wait_for preview_shown || fail "Ctrl+K did not show the minimised preview again"
main_focused || fail "the preview took the keyboard (it went to window $(xdotool getwindowfocus))"

step "Ctrl+K hides the preview and shows it again; the main window keeps the keyboard"
xdotool key ctrl+k
wait_for preview_hidden || fail "Ctrl+K did not hide the preview"
xdotool key ctrl+k
# Viewable once the window manager has framed it, which is when it decides
# on the keyboard.
wait_for preview_shown || fail "Ctrl+K did not show the preview"
main_focused || fail "the preview took the keyboard (it went to window $(xdotool getwindowfocus))"

step "the next shortcut reaches the main window"
xdotool key ctrl+x
game_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
wait_for game_ended || fail "Konec did not end the game"
wait "$app_pid" || fail "the game ended with status $?"
app_pid=""
[ "$(tail -n 1 "$folder/Dlazko.ini")" = $'1\r' ] || fail "Dlazko.ini: $(od -c "$folder/Dlazko.ini" | head)"

echo "PASS"
