# Sourced by scripts that need an X server of their own.
. "$(dirname "${BASH_SOURCE[0]}")/wait-for.sh"
# start_private_xvfb SIZE LOG: starts Xvfb with a screen of SIZE (such as
# 1280x1024x24) and waits until it takes connections. Sets xvfb_pid and
# exports DISPLAY for Qt's X11 platform. Returns 1 with a message on
# standard error when it cannot.
start_private_xvfb() {
  local size=$1 log=$2 number="$2.display"
  # The server picks a display number no other server holds (it binds the
  # number's abstract socket, which only one server can) and writes it once
  # it accepts connections: a number picked here could be taken by a server
  # that another test starts at the same moment, and both would share one
  # display.
  # It never resets: a server resets whenever its last client leaves, and a
  # client that connects during the reset is refused ("unable to open
  # display"), as a short-lived client's successor can be.
  : >"$number"
  Xvfb -noreset -displayfd 3 -screen 0 "$size" -nolisten tcp 3>"$number" >"$log" 2>&1 &
  xvfb_pid=$!
  display_written() { grep -q '^[0-9][0-9]*$' "$number"; }
  if ! wait_for display_written; then
    echo "the X server did not start: $(cat "$log")" >&2
    return 1
  fi
  export DISPLAY=":$(cat "$number")" QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY
}

# window_of PID TITLE-RE: waits (60 s at most) until the process shows a
# window whose title matches, and prints the window's id; fails when none shows.
window_of() {
  timeout 60 xdotool search --sync --all --onlyvisible --pid "$1" --name "$2" | head -n1
}
