# Sourced by the system tests that play the game under an X11 window manager
# with real input: takes the game's path as the script's first argument
# (program), makes a temporary folder (work), starts a private 1280 x 1024 X
# server with openbox on it, and at exit stops them and the game and removes
# the folder.
set -euo pipefail

program=$(readlink -f "$1")
work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
app_pid=""

. "$(dirname "${BASH_SOURCE[0]}")/test-run.sh"

cleanup() {
  end_run $? "$work" "$app_pid" "$wm_pid" "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "${BASH_SOURCE[0]}")/../../tools/private-xvfb.sh"
start_private_xvfb 1280x1024x24 "$work/xvfb.log" || fail "no X server of our own"
start_openbox "$work" || fail "openbox did not start"

main_focused() { [ "$(xdotool getwindowfocus)" = "$main_win" ]; }

# start_game FOLDER [NAME=VALUE...]: starts the game in a new FOLDER with the
# environment given, sets app_pid and main_win, and waits until the window
# manager gives the main window the keyboard and the start-up has written
# the score file.
start_game() {
  local folder=$1
  shift
  mkdir "$folder"
  (cd "$folder" && exec env "$@" "$program" >"$work/app.log" 2>&1) &
  app_pid=$!
  main_win=$(window_of "$app_pid" '^Tahovnice$') || fail "the main window never appeared"
  wait_for main_focused || fail "the window manager never gave the main window the keyboard"
  wait_for test -s "$folder/Dlazko.rek" || fail "the start-up wrote no score file"
}

# end_game: Konec (Ctrl+X) ends the game, with status 0.
end_game() {
  xdotool key ctrl+x
  game_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
  wait_for game_ended || fail "Konec did not end the game"
  wait "$app_pid" || fail "the game ended with status $?"
  app_pid=""
}
