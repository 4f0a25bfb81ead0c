# Sourced by scripts that wait for something to happen.
# wait_for COMMAND [ARGS...]: runs the command until it succeeds, for at most
# 60 s (generous, for a loaded machine), looking again every 50 ms; returns 1
# when it never does.
wait_for() {
  local deadline=$((SECONDS + 60))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}
