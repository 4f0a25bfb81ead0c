#!/usr/bin/env bash
# Under an X11 window manager (openbox on a private X server), Ctrl+K shows
# the preview without taking the keyboard from the main window: the next
# shortcut, Konec, still reaches the game. A preview the window manager
# minimises is hidden, and Ctrl+K shows it again.
# Usage: x11-focus.sh PATH-TO-dlazko
. "$(dirname "$0")/openbox-run.sh" "$1"
folder=$work/game
start_game "$folder"

preview_shown() { windows_named "$app_pid" '^Obrázek$' >/dev/null; }
preview_hidden() { ! preview_shown; }
wait_for preview_shown || fail "the preview never showed"

step "minimised by the window manager, the preview is hidden; Ctrl+K shows it again, whole"
preview_win=$(windows_named "$app_pid" '^Obrázek$' | head -n1)
xdotool windowminimize --sync "$preview_win" || fail "the window manager did not minimise the preview"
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
end_game
[ "$(tail -n 1 "$folder/Dlazko.ini")" = $'1\r' ] || fail "Dlazko.ini: $(od -c "$folder/Dlazko.ini" | head)"

echo "PASS"
