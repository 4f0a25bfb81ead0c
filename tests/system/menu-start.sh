# Sourced by the installation and package tests, after private-xvfb.sh and
# with a fail function: the game started as a desktop menu starts it, and
# played until Konec.

# started_with_home HOME: the processes whose environment holds exactly this
# HOME, a folder of the test's own: the game that GLib started and left,
# whose process the test has no other way to know.
started_with_home() {
  # Processes that end or cannot be read while it looks are no match.
  { grep -lzx -- "HOME=$1" /proc/[0-9]*/environ 2>/dev/null || true; } | cut -d/ -f3
}

# start_from_menu ENTRY HOME LOG: GLib reads the desktop entry and runs its
# command, in HOME, with PATH holding only the system's own folders, and
# leaves; the game is then found by its window. Sets main_win and app_pid.
# When no window shows, whatever was started with HOME is ended.
start_from_menu() {
  (cd / && env -u XDG_DATA_HOME HOME="$2" PATH=/usr/bin:/bin gio launch "$1" >"$3" 2>&1) \
    || fail "the desktop entry did not start: $(cat "$3")"
  if ! main_win=$(window_of "" '^Tahovnice$'); then
    local started
    started=$(started_with_home "$2")
    [ -z "$started" ] || kill $started 2>/dev/null || true
    fail "the game's window never appeared (started: ${started:-nothing}): $(cat "$3")"
  fi
  app_pid=$(xdotool getwindowpid "$main_win")
}

game_ended() { ! kill -0 "$app_pid" 2>/dev/null; }

# play_until_konec DATA-FOLDER: gives the game focus, waits for its score
# file in the data folder, and ends it with Konec, which writes the settings.
play_until_konec() {
  xdotool windowfocus --sync "$main_win" || fail "the main window never took the focus"
  wait_for test -s "$1/Dlazko.rek" || fail "no score file in the data folder"
  xdotool windowfocus --sync "$main_win" key --clearmodifiers ctrl+x || fail "the main window never took Konec's keys"
  wait_for game_ended || fail "the game did not end on Konec"
  app_pid=""
}
