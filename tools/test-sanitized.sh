#!/usr/bin/env bash
# Builds the project a second time, with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, into build-asan/, together with the libFuzzer
# targets, and runs every test there; test.sh calls it after the normal
# build's tests. A sanitizer report anywhere fails the run, also one from a
# program a test starts and whose exit status it does not look at (the
# game in the end-to-end test): every report is written to a log file, and
# any such file fails the run.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build-asan
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDLAZKO_SANITIZE=ON -DDLAZKO_FUZZ=ON >/dev/null
cmake --build "$build" -j"$(nproc)"

logs=$build/sanitizer-logs
rm -rf "$logs"
mkdir -p "$logs"
export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
export ASAN_OPTIONS="log_path=$logs/asan:detect_leaks=1"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="log_path=$logs/ubsan:print_stacktrace=1:halt_on_error=1"
# Libraries that a program unloads stay in memory until its exit, so that the
# leak check still sees what their globals hold and every leak report names
# its library (tools/keep-loaded.cpp).
export LD_PRELOAD="$build/tools/libkeep_loaded.so${LD_PRELOAD:+ $LD_PRELOAD}"

cd "$build"
status=0
ctest --output-on-failure -j"$(nproc)" || status=$?
if compgen -G "$logs/*" >/dev/null; then
  echo "Sanitizer reports:" >&2
  cat "$logs"/* >&2
  status=1
fi
exit "$status"
