# Sourced by the system test scripts: messages, and the end of a run.
fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "-- $*"; }

# end_run STATUS FOLDER PID...: after a failed run (STATUS not 0) prints the
# end of every log in FOLDER; then stops the processes the test started
# (empty PIDs are skipped) and waits for them.
end_run() {
  local status=$1 folder=$2 pid log
  shift 2
  if [ "$status" -ne 0 ]; then
    for log in "$folder"/*.log; do echo "== $log"; tail -n 30 "$log"; done >&2
  fi
  for pid in "$@"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
}
