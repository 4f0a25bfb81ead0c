#!/usr/bin/env bash
# The program's options without any display: --help and --version print and
# end with 0, anything else is refused with the usage on standard error; and
# --data-folder, from the build tree, finds the build's sample sounds.
# Usage: command-line.sh PATH-TO-dlazko VERSION SAMPLE-SOUNDS-FOLDER
set -euo pipefail
program=$1
version=$2
samples=$3
work=$(mktemp -d)
app_pid=""
cleanup() {
  [ -z "$app_pid" ] || kill "$app_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# run EXPECTED-STATUS ARGUMENTS...: runs the program where no window system
# can be reached, with standard output and error in out and err.
run() {
  local expected=$1 status=0
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" "$@" >"$work/out" 2>"$work/err" </dev/null || status=$?
  [ "$status" -eq "$expected" ] || fail "$* ended with $status, not $expected: $(cat "$work/err")"
}

for help in --help -h; do
  run 0 "$help"
  grep -q '^Použití: .*dlazko \[volby\]$' "$work/out" || fail "$help: no usage: $(cat "$work/out")"
  grep -q -- '--data-folder' "$work/out" || fail "$help: the data folder's option is not listed"
  [ ! -s "$work/err" ] || fail "$help wrote to standard error: $(cat "$work/err")"
done
for option in --version -v; do
  run 0 "$option"
  [ "$(cat "$work/out")" = "Dlazko $version" ] || fail "$option printed: $(cat "$work/out")"
done
# Help or version text that cannot be written (a full disk) is a failure.
for option in --help --version; do
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY "$program" "$option" >/dev/full 2>"$work/err" </dev/null || status=$?
  [ "$status" -eq 1 ] || fail "$option into a full disk ended with $status, not 1"
  [ -s "$work/err" ] || fail "$option into a full disk did not say why"
done
# A wrong option, a stray argument, a Qt option and a right option beside a
# wrong one: refused before any window, whatever else is given.
for arguments in "--bogus" "picture.bmp" "-platform offscreen" "--data-folder --bogus"; do
  # shellcheck disable=SC2086 # the arguments are split on purpose
  run 2 $arguments
  [ ! -s "$work/out" ] || fail "$arguments wrote to standard output: $(cat "$work/out")"
  grep -q '^Použití: ' "$work/err" || fail "$arguments: no usage on standard error: $(cat "$work/err")"
done
grep -qx "Neznámá volba 'bogus'." "$work/err" || fail "the refusal does not name the option: $(cat "$work/err")"

# The program started from the build tree plays in a data folder of a fresh
# HOME with the sample sounds the build made, as the installed one copies
# its own.
. "$(dirname "$0")/../../tools/wait-for.sh"
mkdir "$work/home"
(cd / && exec env -u XDG_DATA_HOME HOME="$work/home" QT_QPA_PLATFORM=offscreen "$program" --data-folder \
  >"$work/game.log" 2>&1) &
app_pid=$!
data=$work/home/.local/share/dlazko
samples_copied() {
  cmp -s "$data/posun.wav" "$samples/posun.wav" && cmp -s "$data/Finish.wav" "$samples/Finish.wav"
}
wait_for samples_copied || fail "--data-folder did not copy the build's sample sounds: $(cat "$work/game.log")"
kill -0 "$app_pid" 2>/dev/null || fail "the game ended in its data folder: $(cat "$work/game.log")"
echo "command line: all checks passed"
