#!/usr/bin/env bash
# Runs a command against a private sound server of its own: one null sink
# named "test", whose monitor "test.monitor" hears whatever is played. The
# server lives in a fresh runtime folder and is stopped however the command
# ends, so parallel runs and the machine's own sound server stay apart.
set -euo pipefail

runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
export HOME=$runtime  # the server's cookie and state stay in the folder too
unset PULSE_SERVER PULSE_SINK PULSE_SOURCE

stop_server() {
  pid=$(cat "$runtime/pulse/pid" 2>/dev/null || true)
  pulseaudio --kill 2>/dev/null || true
  if [ -n "$pid" ]; then
    # Gone once it has no entry or is only a zombie left for its reaper.
    for _ in $(seq 50); do
      grep -qv ') Z' "/proc/$pid/stat" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
  fi
  rm -rf "$runtime"
}
trap stop_server EXIT

# As root the server warns that it is not meant for root; it works all the same.
if ! pulseaudio -D --system=false --exit-idle-time=-1 -n --disable-shm=yes \
       --load="module-null-sink sink_name=test" \
       --load="module-native-protocol-unix auth-anonymous=1" \
       --log-target=file:"$runtime/server.log" 2>"$runtime/start.log"; then
  echo "with-pulseaudio.sh: the sound server did not start" >&2
  cat "$runtime/start.log" "$runtime/server.log" >&2 2>/dev/null || true
  exit 1
fi

"$@"
