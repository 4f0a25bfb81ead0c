#!/usr/bin/env bash
# A game won through the accessibility bus alone, as a screen reader plays
# it: a private D-Bus session bus and accessibility bus with the AT-SPI
# registry, the game on a private X server with Qt's accessibility on, and
# a client (a11y_play.py) that shuffles through the menu and presses tiles
# through their actions only.
# Usage: a11y.sh PATH-TO-dlazko
set -euo pipefail

program=$(readlink -f "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pids=()

fail() { echo "FAIL: $*" >&2; exit 1; }

# Every process this script started, and whatever they started in turn,
# ends with the script, whichever way it ends, each after its own children.
reaped() { ! ps -o stat= -p "$1" | grep -qv '^Z'; }
stop_tree() {
  local child
  for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do
    stop_tree "$child"
  done
  kill "$1" 2>/dev/null || return 0
  wait "$1" 2>/dev/null || wait_for reaped "$1" || true
}
cleanup() {
  local pid
  # The game first, while the buses it speaks to are still there.
  for pid in ${app_pid:-} "${pids[@]}" ${xvfb_pid:-}; do
    stop_tree "$pid"
  done
  rm -rf "$work"
}
trap cleanup EXIT
. "$here/../../tools/private-xvfb.sh"

export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home
mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME"

# A session bus of our own: it listens in the work folder and starts no
# services, so nothing runs on it that this script did not start.
cat >"$work/session.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$work</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
: >"$work/session.address"
dbus-daemon --config-file="$work/session.conf" --nofork --nopidfile --print-address=3 3>"$work/session.address" \
  2>"$work/session.log" &
pids+=($!)
address_written() { grep -q '^unix:' "$work/session.address"; }
wait_for address_written || fail "no session bus of our own: $(cat "$work/session.log")"
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/session.address")

# The accessibility bus as a desktop starts it: the launcher runs the bus
# and names it on the session bus and on the X server's root window, where
# Qt and libatspi look for it; the bus starts the AT-SPI registry, which
# leaves its parent, so its process is asked of the bus to be stopped too.
start_private_xvfb 1280x1024x24 "$work/xvfb.log" || fail "no X server of our own"
/usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 >"$work/launcher.log" 2>&1 &
pids+=($!)
a11y_address() {
  dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null \
    | grep -o 'unix:[^ ]*'
}
wait_for a11y_address >/dev/null || fail "the accessibility bus did not start: $(cat "$work/launcher.log")"
a11y_bus() {
  dbus-send --bus="$(a11y_address)" --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    "org.freedesktop.DBus.$@"
}
a11y_bus StartServiceByName string:org.a11y.atspi.Registry uint32:0 >/dev/null \
  || fail "the AT-SPI registry did not start"
# The registry exits at once when it cannot open the X display.
registry=$(a11y_bus GetConnectionUnixProcessID string:org.a11y.atspi.Registry) \
  || fail "the AT-SPI registry left the bus as soon as it started: $(cat "$work/launcher.log")"
pids+=($(grep -o '[0-9]*$' <<<"$registry"))

mkdir "$work/game"
(cd "$work/game" && exec env QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/app.log" 2>&1) &
app_pid=$!
main_win=$(window_of "$app_pid" '^Tahovnice$') || fail "the main window never appeared"
xdotool windowfocus --sync "$main_win" || fail "the main window never took the focus"
wait_for test -s "$work/game/Dlazko.rek" || fail "the start-up wrote no score file"

# Debian's Python, which has pyatspi, whatever python3 comes first on PATH.
if ! /usr/bin/python3 "$here/a11y_play.py" "$app_pid"; then
  cat "$work/app.log" "$work/launcher.log" >&2
  fail "the game was not won through the accessibility bus"
fi

# The client ended the game with "Konec"; the result is in the file.
game_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
wait_for game_ended || fail "the game did not end"
LC_ALL=C grep -qa '^00[0-9][0-9] - TOLVAN (s n.pov.dou)'$'\r''$' "$work/game/Dlazko.rek" \
  || fail "the result is not in the score file: $(cat "$work/game/Dlazko.rek")"
echo "won through the accessibility bus"
