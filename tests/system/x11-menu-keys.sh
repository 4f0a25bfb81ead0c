#!/usr/bin/env bash
# Under an X11 window manager (openbox on a private X server), with real
# clicks and key presses: a menu opened with the mouse and closed by Escape
# leaves the menu bar, so the next arrows push tiles; a menu opened by
# keyboard (Alt+D) goes back to the menu bar walked by keyboard, where Down
# opens the menu again, until a second Escape.
# Usage: x11-menu-keys.sh PATH-TO-dlazko
. "$(dirname "$0")/openbox-run.sh" "$1"
folder=$work/game
start_game "$folder"

# Whether one of the game's menus is open: an open menu is the game's only
# window that the window manager does not frame (the mouse rests on the menu
# bar, which shows no tooltip). Its window type does not tell: Qt gave a menu
# opened again the normal type.
menu_open() {
  local window
  for window in $(command xdotool search --all --onlyvisible --pid "$app_pid" --name '' 2>/dev/null); do
    xwininfo -id "$window" 2>/dev/null | grep -q 'Override Redirect State: yes' && return 0
  done
  return 1
}
menu_closed() { ! menu_open; }
key() {
  wait_for main_focused || fail "the main window lost the keyboard (to window $(xdotool getwindowfocus))"
  xdotool key --clearmodifiers "$@"
}

# A 0-step shuffle: the field keeps "0" while the setup window stays open,
# and the gap starts in the bottom-right cell. Down then Up pushes tile 6
# down and back: a game won in 2 moves.
key ctrl+u
setup_win=$(window_of "$app_pid" '^Setup$') || fail "the setup window never appeared"
xdotool windowactivate --sync "$setup_win" || fail "the setup window never took the keyboard"
xdotool key --clearmodifiers ctrl+a
xdotool type 0
xdotool windowactivate --sync "$main_win" || fail "the main window never took the keyboard back"
won_games() { grep -c $'^0002 - TOLVAN\r$' "$folder/Dlazko.rek" || true; }
won_twice() { [ "$(won_games)" -eq 2 ]; }

step "a menu opened with the mouse and closed by Escape leaves the menu bar: Down and Up push tiles"
key ctrl+z
# "Nastavení", the second title of the menu bar, at the top left of the window.
# (xdotool getwindowgeometry counts openbox's title bar twice; a move
# relative to the window does not.)
xdotool mousemove --window "$main_win" --sync 90 10 click 1
wait_for menu_open || fail "a click on the menu title opened no menu"
key Escape
wait_for menu_closed || fail "Escape did not close the menu"
key Down Up
wait_for grep -q $'^0002 - TOLVAN\r$' "$folder/Dlazko.rek" \
  || fail "the arrows pushed no tiles after Escape (a menu is open: $(menu_open && echo yes || echo no))"
menu_closed || fail "the arrows opened a menu"

step "a menu opened by keyboard and closed by Escape leaves the bar walked: Down opens the menu again"
key ctrl+z
key alt+d
wait_for menu_open || fail "Alt+D opened no menu"
key Escape
wait_for menu_closed || fail "Escape did not close the menu"
key Down
wait_for menu_open || fail "Down in the menu bar walked by keyboard opened no menu"
key Escape
wait_for menu_closed || fail "Escape did not close the menu opened by Down"
# The second Escape leaves the bar; then the arrows push tiles again.
key Escape Down Up
wait_for won_twice || fail "the arrows pushed no tiles after the second Escape"
menu_closed || fail "the arrows opened a menu"

end_game

echo "PASS"
