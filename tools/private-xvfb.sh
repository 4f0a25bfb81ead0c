# Sourced by scripts that need an X server of their own.
. "$(dirname "${BASH_SOURCE[0]}")/wait-for.sh"
# start_private_xvfb SIZE LOG: starts Xvfb on a display number nobody uses,
# with a screen of SIZE (such as 1280x1024x24), and waits until it takes
# connections. Sets xvfb_pid and exports DISPLAY for Qt's X11 platform.
# Returns 1 with a message on standard error when it cannot.
start_private_xvfb() {
  local size=$1 log=$2 n display=""
  for n in $(seq 91 199); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
  done
  [ -n "$display" ] || { echo "no free display number" >&2; return 1; }
  Xvfb "$display" -screen 0 "$size" -nolisten tcp >"$log" 2>&1 &
  xvfb_pid=$!
  export DISPLAY=$display QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY
  wait_for test -S "/tmp/.X11-unix/X${display#:}" && return 0
  echo "the X server did not start" >&2
  return 1
}
