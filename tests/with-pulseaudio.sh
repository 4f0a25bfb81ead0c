#!/usr/bin/env bash
# Runs a command against a private sound server of its own: one null sink
# named "test", whose monitor "test.monitor" hears whatever is played. The
# server lives in a fresh runtime folder and is stopped however the command
# ends, so parallel runs and the machine's own sound server stay apart. It
# runs as a child of this script, not as a daemon, so whoever kills this
# script's process tree (as CTest does on a timeout) ends the server too.
# The command finds the server's process in SOUND_SERVER_PID, and can start
# the server again, after it ended, with this script and --server: that runs
# the server alone, in the foreground, in the runtime folder already set.
set -euo pipefail
. "$(dirname "$0")/../tools/wait-for.sh"

# As root the server warns that it is not meant for root; it works all the same.
run_server() {
  exec pulseaudio --daemonize=no --system=false --exit-idle-time=-1 -n --disable-shm=yes \
    --load="module-null-sink sink_name=test" \
    --load="module-native-protocol-unix auth-anonymous=1" \
    --log-target=stderr >>"$XDG_RUNTIME_DIR/server.log" 2>&1
}
if [ "${1-}" = --server ]; then
  run_server
fi

runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
export HOME=$runtime  # the server's cookie and state stay in the folder too
unset PULSE_SERVER PULSE_SINK PULSE_SOURCE

server=
stop_server() {
  if [ -n "$server" ]; then
    # A server the command left stopped (SIGSTOP) ends only once it goes on.
    kill -CONT "$server" 2>/dev/null || true
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  # A server the command started again, should the command have left it.
  pulseaudio --kill 2>/dev/null || true
  rm -rf "$runtime"
}
trap stop_server EXIT

run_server &
server=$!

# Ready, or gone: either way there is no point in waiting longer.
ready_or_gone() { pactl info >/dev/null 2>&1 || ! kill -0 "$server" 2>/dev/null; }
wait_for ready_or_gone || true
if ! pactl info >/dev/null 2>&1; then
  echo "with-pulseaudio.sh: the sound server did not start" >&2
  cat "$runtime/server.log" >&2
  exit 1
fi

SOUND_SERVER_SCRIPT=$(realpath "$0")
export SOUND_SERVER_PID=$server SOUND_SERVER_SCRIPT
"$@"
