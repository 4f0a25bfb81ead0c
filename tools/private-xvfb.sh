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

# start_openbox FOLDER: starts openbox on $DISPLAY with its own settings in
# FOLDER (new windows get the keyboard, as on most desktops) and waits until
# it manages windows: a window mapped before that was seen never to be
# managed, nor shown. Sets wm_pid; returns 1 when openbox does not start.
start_openbox() {
  local folder=$1
  HOME=$folder openbox --sm-disable --startup "touch $folder/wm-ready" >"$folder/openbox.log" 2>&1 &
  wm_pid=$!
  wait_for test -e "$folder/wm-ready"
}

# xdotool's --sync waits have no end of their own: none waits over 60 s.
xdotool() { timeout 60 xdotool "$@"; }

# windows_named PID TITLE-RE: prints the visible windows of the process (of
# any process when PID is empty) whose title matches, and fails when there is
# none. The title is _NET_WM_NAME, the UTF-8 one that window managers show:
# xdotool's own --name matches WM_NAME, which Qt writes in the encoding of
# the game's locale, so that in the POSIX locale (LANG unset, as under env -i
# or cron) a Czech title such as "Obrázek" is not found there.
windows_named() {
  local pid=() window title found=1
  [ -z "$1" ] || pid=(--pid "$1")
  for window in $(command xdotool search --all --onlyvisible "${pid[@]}" --name '' 2>/dev/null); do
    title=$(LC_ALL=C.UTF-8 xprop -id "$window" -notype _NET_WM_NAME 2>/dev/null) || continue
    [[ $title == '_NET_WM_NAME = "'*'"' ]] || continue
    title=${title#*\"}
    title=${title%\"}
    if [[ $title =~ $2 ]]; then
      echo "$window"
      found=0
    fi
  done
  return "$found"
}

# window_of PID TITLE-RE: waits (60 s at most) until the process (any, when
# PID is empty) shows a window whose title matches, and prints the window's
# id; fails when none shows.
window_of() {
  local windows
  window_shown() { windows=$(windows_named "$1" "$2"); }
  wait_for window_shown "$1" "$2" || return 1
  head -n1 <<<"$windows"
}
