#!/usr/bin/env bash
# The game on Qt's Wayland platform, under a private headless sway: what
# "Konec" writes for window places the compositor never reports, the preview
# that a compositor's close request leaves open, and Ctrl+K showing the
# preview without taking the keyboard from the main window.
# Usage: wayland.sh PATH-TO-dlazko PATH-TO-endless_wayland_disconnect.so
set -euo pipefail

program=$(readlink -f "$1")
endless_disconnect=$(readlink -f "$2")
work=$(mktemp -d)
# The compositor's own runtime folder, which holds its sockets.
runtime=$(mktemp -d)
sway_pid=""
keyboard_pid=""
events_pid=""
app_pid=""

. "$(dirname "$0")/test-run.sh"

cleanup() {
  end_run $? "$work" "$app_pid" "$keyboard_pid" "$events_pid" "$sway_pid"
  rm -rf "$work" "$runtime"
}
trap cleanup EXIT

. "$(dirname "$0")/../../tools/wait-for.sh"

# sway refuses to run as root; there it runs as nobody, in a runtime folder
# that nobody owns. Clients reach it by the socket's full path, and keep a
# runtime folder of their own.
as_compositor=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody:nogroup "$runtime"
  as_compositor=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
chmod 700 "$runtime"
# New windows get the keyboard, an activation request is granted, windows
# float at the size they ask for, and the pointer (there is none) moves no
# focus.
cat >"$runtime/config" <<'EOF'
xwayland disable
output HEADLESS-1 resolution 1280x800
focus_on_window_activation focus
focus_follows_mouse no
for_window [app_id=".*"] floating enable
EOF
env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless \
  WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  "${as_compositor[@]}" sway -c "$runtime/config" >"$work/sway.log" 2>&1 &
sway_pid=$!

# Its folder holds only its own two sockets: the Wayland display
# (wayland-1, or whichever number it takes) and its command socket.
sway_ready() {
  compgen -G "$runtime/sway-ipc.*.sock" >/dev/null && compgen -G "$runtime/wayland-[0-9]" >/dev/null
}
wait_for sway_ready || fail "sway did not start"
ipc=$(compgen -G "$runtime/sway-ipc.*.sock")
export WAYLAND_DISPLAY=$(compgen -G "$runtime/wayland-[0-9]") XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=wayland
unset DISPLAY
chmod 700 "$work"

# A virtual keyboard that stays for the whole run: without one the seat has
# no keyboard, and the game would meet each key press's keyboard only as it
# arrives, too late for the key.
wtype -s 600000 &
keyboard_pid=$!
# Every window event, one JSON object a line: new windows, focus, close.
swaymsg -s "$ipc" -r -m -t subscribe '["window"]' >"$work/events.log" 2>&1 &
events_pid=$!

# Whether a window of the game with this title (a regular expression)
# matches the further sway criteria given, such as con_id=__focused__.
window_is() {
  local title=$1; shift
  swaymsg -s "$ipc" "[pid=$app_pid title=\"$title\" $*] nop" >/dev/null 2>&1
}
main_focused() { window_is '^Tahovnice$' con_id=__focused__; }
preview_shown() { window_is '^Obrázek$'; }
preview_hidden() { ! preview_shown; }

key() { wtype -M ctrl -k "$1" -m ctrl; }

# The focus events of the run so far: the focused window's title, one a line.
focus_history() {
  local line name
  while IFS= read -r line; do
    case $line in
      *'"change": "focus"'*)
        # The container's own name comes first: no nested window precedes it.
        name=${line#*\"name\": \"}
        echo "${name%%\"*}" ;;
    esac
  done <"$work/events.log"
}

# Starts the game in folder $1 (extra environment may follow) and waits
# until its main window has the keyboard and its start-up has run (it writes
# the score file).
start_game() {
  local folder=$1; shift
  (cd "$folder" && exec env "$@" "$program" >"$work/app.log" 2>&1) &
  app_pid=$!
  wait_for main_focused || fail "the main window never got the keyboard"
  wait_for test -s "$folder/Dlazko.rek" || fail "the start-up wrote no score file"
  wait_for preview_shown || fail "the preview never showed"
}

game_ended() { ! kill -0 "$app_pid" 2>/dev/null; }

# Konec; the game must end.
exit_game() {
  key x
  wait_for game_ended || fail "Konec did not end the game"
  wait "$app_pid" || fail "the game ended with status $?"
  app_pid=""
}

# The ten lines, each ended by CR LF.
ini_bytes() { printf '%s\r\n' "$@"; }

step "no Dlazko.ini: Konec writes the design places"
first=$work/first
mkdir "$first"
start_game "$first"

step "a close request from the compositor leaves the preview open"
swaymsg -s "$ipc" "[pid=$app_pid title=\"^Obrázek$\"] kill" >/dev/null
# The instructions window opens after the close request has reached the
# game: by then the preview would be gone.
swaymsg -s "$ipc" "[pid=$app_pid title=\"^Tahovnice$\"] focus" >/dev/null
key h
wait_for window_is '^Návod$' || fail "Ctrl+H showed no instructions"
preview_shown || fail "the compositor closed the preview"
# The instructions ask for activation as they show, and the compositor can
# grant it after the main window has been given the keyboard here; closed,
# they ask for nothing.
swaymsg -s "$ipc" "[pid=$app_pid title=\"^Návod$\"] kill" >/dev/null
instructions_closed() { ! window_is '^Návod$'; }
wait_for instructions_closed || fail "the instructions did not close"
swaymsg -s "$ipc" "[pid=$app_pid title=\"^Tahovnice$\"] focus" >/dev/null
wait_for main_focused || fail "the main window did not take the keyboard back"

step "Ctrl+K hides the preview and shows it again, the main window keeps the keyboard"
key k
wait_for preview_hidden || fail "Ctrl+K did not hide the preview"
focus_before=$(focus_history | wc -l)
key k
wait_for preview_shown || fail "Ctrl+K did not show the preview"
# sway gives every new window the keyboard; the preview hands it back.
handed_back() {
  focus_history | tail -n +"$((focus_before + 1))" | tr '\n' '|' | grep -q 'Obrázek|Tahovnice|$'
}
wait_for handed_back || fail "the preview kept the keyboard: $(focus_history | tail -n +"$((focus_before + 1))" | tr '\n' ' ')"
main_focused || fail "the main window lost the keyboard again"
# The next shortcut reaches the main window: Konec ends the game.
exit_game
[ "$(cat "$first/Dlazko.ini")" = "$(ini_bytes TOLVAN TOLVAN 100 345 128 197 208 0 0 1)" ] \
  || fail "Dlazko.ini: $(od -c "$first/Dlazko.ini" | head)"

step "places read from Dlazko.ini are written back unchanged"
second=$work/second
mkdir "$second"
# Places an X11 desktop would take for out of reach: here the compositor
# places the windows, so the file's places stand.
ini_bytes Eva TOLVAN 250 -5000 40 2147483647 -20 255 0 1 >"$second/Dlazko.ini"
cp "$second/Dlazko.ini" "$work/expected.ini"
start_game "$second"
exit_game
cmp "$second/Dlazko.ini" "$work/expected.ini" || fail "Dlazko.ini changed: $(od -c "$second/Dlazko.ini" | head)"

step "Konec ends the game where the Wayland client's shutdown never would"
third=$work/third
mkdir "$third"
start_game "$third" LD_PRELOAD="$endless_disconnect"
exit_game
test -s "$third/Dlazko.ini" || fail "Konec wrote no Dlazko.ini"

echo "PASS"
