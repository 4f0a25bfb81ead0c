# Sourced by the installation and package tests, after private-xvfb.sh and
# with a fail function: the game started as a desktop menu starts it, and
# played until Konec.

# start_from_menu ENTRY HOME LOG: GLib reads the desktop entry and runs its
# command, in HOME, with PATH holding only the system's own folders, and
# leaves; the game is then found by its window. Sets main_win and app_pid.
start_from_menu() {
  (cd / && env -u XDG_DATA_HOME HOME="$2" PATH=/usr/bin:/bin gio launch "$1" >"$3" 2>&1) \
    || fail "the desktop entry did not start: $(cat "$3")"
  main_win=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tahovnice$' | head -n1)
  [ -n "$main_win" ] || fail "the game's window never appeared"
  app_pid=$(xdotool getwindowpid "$main_win")
}

game_ended() { ! kill -0 "$app_pid" 2>/dev/null; }

# play_until_konec DATA-FOLDER: gives the game focus, waits for its score
# file in the data folder, and ends it with Konec, which writes the settings.
play_until_konec() {
  xdotool windowfocus --sync "$main_win"
  wait_for test -s "$1/Dlazko.rek" || fail "no score file in the data folder"
  xdotool windowfocus --sync "$main_win" key --clearmodifiers ctrl+x
  wait_for game_ended || fail "the game did not end on Konec"
  app_pid=""
}
