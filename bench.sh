#!/usr/bin/env bash
# Measures the game against a bare Qt main window of the same size with one
# menu (bench/floor.cpp), and prints one table:
# - start-up: from the launch to the main window mapped on a private X server
#   (Xvfb), and resident memory (VmRSS) a second later, both programs started
#   the same way from outside, interleaved, each in a fresh empty folder;
# - a shuffle of 10,000 steps and recording a result into a full table of 14
#   lines, through the real main window on Qt's offscreen platform;
# - the exact solver: building its distance table, and the answer for 1,000
#   random positions and for the two positions that need 31 moves;
# - click to sound: real X clicks on the tile beside the gap, and the time
#   to the move sound's first sample on a private sound server
#   (bench/click_to_sound.cpp, which says how its recorder's delay is
#   calibrated), over 3 games of 40 moves: the first move, the median and
#   90th percentile of the later ones, and the moves that made no sound. In
#   the same rounds, for comparison: a libpulse stream written at once (the
#   floor, in the Floor column) and gnome-taquin, when it is installed.
# Usage: bench.sh [RUNS]   (odd, at least 9; 21 by default: the start-up medians of
# fewer runs were seen to move by 0.1 x from one run of the script to the next)
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/tools/setup.sh" -DDLAZKO_BENCH=ON xvfb libx11-dev libxtst-dev pulseaudio pulseaudio-utils libpulse-dev

runs=${1:-21}
if [ "$runs" -lt 9 ] || [ $((runs % 2)) -eq 0 ]; then
  echo "bench.sh: RUNS must be odd and at least 9" >&2
  exit 2
fi
settle_ms=1000
game=$root/build/app/dlazko
floor=$root/build/bench/floor
probe=$root/build/bench/launch_probe

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

. "$root/tools/private-xvfb.sh"
start_private_xvfb 1280x1024x24 "$work/xvfb.log" || { echo "bench.sh: no X server" >&2; exit 1; }

# One launch: "STARTUP-MS RSS-KIB" appended to the program's results.
measure() {
  local name=$1 title=$2 program=$3 folder
  folder=$(mktemp -d "$work/run.XXXXXX")
  "$probe" "$title" "$folder" "$settle_ms" "$program" >>"$work/$name" 2>>"$work/$name.log"
}

# Interleaved, with the order swapped every run, so a slow phase of the
# machine falls on both programs alike.
for i in $(seq "$runs"); do
  if [ $((i % 2)) -eq 1 ]; then
    measure floor Floor "$floor"; measure game Tahovnice "$game"
  else
    measure game Tahovnice "$game"; measure floor Floor "$floor"
  fi
done

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
game_ms=$(cut -d' ' -f1 "$work/game" | median)
floor_ms=$(cut -d' ' -f1 "$work/floor" | median)
game_kib=$(cut -d' ' -f2 "$work/game" | median)
floor_kib=$(cut -d' ' -f2 "$work/floor" | median)

ops=$(QT_QPA_PLATFORM=offscreen "$root/build/bench/bench_ops" "$runs" 2>"$work/ops.log") \
  || { cat "$work/ops.log" >&2; exit 1; }
shuffle_ms=$(awk '$1 == "shuffle" {print $2}' <<<"$ops")
record_ms=$(awk '$1 == "record" {print $2}' <<<"$ops")

sound_rounds=3
sound_moves=40
"$root/tests/with-pulseaudio.sh" "$root/bench/click-to-sound.sh" "$sound_rounds" "$sound_moves" \
  "$root/build/bench/click_to_sound" "$game" "$root/build/sounds" "$work" >"$work/sound" 2>"$work/sound.log" \
  || { cat "$work/sound.log" >&2; exit 1; }
# The value at the given share of a sorted column (nearest rank), or "-".
rank() { awk -v share="$1" 'NF {v[++n] = $1} END {k = int(share * n); if (k < share * n) k++; print (n ? v[k] : "-")}'; }
# "FIRST MEDIAN P90 SILENT" of one program's lines: the median first move,
# the later moves pooled; nothing when the program was not measured.
heard() {
  grep -q "^$1 " "$work/sound" || return 0
  local first later silent
  first=$(awk -v who="$1" '$1 == who && $2 != "-" {print $2}' "$work/sound" | sort -n | rank 0.5)
  later=$(awk -v who="$1" '$1 == who {for (i = 3; i <= NF; i++) if ($i != "-") print $i}' "$work/sound" | sort -n)
  silent=$(awk -v who="$1" '$1 == who {for (i = 2; i <= NF; i++) n += ($i == "-")} END {print n + 0}' "$work/sound")
  echo "$first $(rank 0.5 <<<"$later") $(rank 0.9 <<<"$later") $silent"
}
game_heard=$(heard game)
floor_heard=$(heard floor)
peer_heard=$(heard peer)

solver=$("$root/build/bench/bench_solver" "$runs" 2>"$work/solver.log") \
  || { cat "$work/solver.log" >&2; exit 1; }
build_ms=$(awk '$1 == "build" {print $2}' <<<"$solver")
random_ms=$(awk '$1 == "random" {print $2, $3}' <<<"$solver")
hardest_ms=$(awk '$1 == "hardest" {print $2, $3}' <<<"$solver")

awk -v runs="$runs" -v gh="$game_heard" -v fh="$floor_heard" -v ph="$peer_heard" \
    -v moves=$((sound_rounds * sound_moves)) -v gm="$game_ms" -v fm="$floor_ms" -v gk="$game_kib" -v fk="$floor_kib" \
    -v sm="$shuffle_ms" -v rm="$record_ms" -v bm="$build_ms" -v rnd="$random_ms" -v hard="$hardest_ms" 'BEGIN {
  verdict = "%-34s %10s %10s %7s  %-12s %s\n"
  printf verdict, "Measure (median of " runs ")", "Game", "Floor", "Ratio", "Target", "Met"
  printf verdict, "Start-up to main window shown, ms", gm, fm, sprintf("%.3f", gm / fm), "<= 1.10 x", (gm <= 1.10 * fm ? "yes" : "NO")
  printf verdict, "Resident memory, MiB", sprintf("%.1f", gk / 1024), sprintf("%.1f", fk / 1024), sprintf("%.3f", gk / fk), "<= 1.10 x", (gk <= 1.10 * fk ? "yes" : "NO")
  printf verdict, "Shuffle of 10,000 steps, ms", sm, "", "", "<= 16.7 ms", (sm <= 16.7 ? "yes" : "NO")
  printf verdict, "Recording into a full table, ms", rm, "", "", "-", ""
  printf verdict, "Solver table, built once, ms", bm, "", "", "-", ""
  split(rnd, r, " "); split(hard, h, " ")
  printf verdict, "Solver, 1,000 random: median, ms", r[1], "", "", "<= 16.7 ms", (r[1] <= 16.7 ? "yes" : "NO")
  printf verdict, "Solver, 1,000 random: worst, ms", r[2], "", "", "<= 16.7 ms", (r[2] <= 16.7 ? "yes" : "NO")
  printf verdict, "Solver, two 31-move: median, ms", h[1], "", "", "<= 16.7 ms", (h[1] <= 16.7 ? "yes" : "NO")
  printf verdict, "Solver, two 31-move: worst, ms", h[2], "", "", "<= 16.7 ms", (h[2] <= 16.7 ? "yes" : "NO")
  split(gh, g, " "); split(fh, f, " ")
  printf verdict, "Click to sound: first move, ms", g[1], f[1], "", "<= 10 ms", met(g[1], 10)
  printf verdict, "Click to sound: later, median, ms", g[2], f[2], "", "<= 3 ms", met(g[2], 3)
  printf verdict, "Click to sound: later, p90, ms", g[3], f[3], "", "<= 5 ms", met(g[3], 5)
  printf verdict, "Click to sound: silent of " moves, g[4], f[4], "", "0", (g[4] == 0 ? "yes" : "NO")
  if (ph == "") {
    printf "%-34s %s\n", "gnome-taquin", "not measured: not installed"
    exit
  }
  split(ph, p, " ")
  printf verdict, "gnome-taquin: first move, ms", p[1], "", "", "-", ""
  printf verdict, "gnome-taquin: later, median, ms", p[2], "", "", "game below", met(g[2], p[2] - 0.001)
  printf verdict, "gnome-taquin: later, p90, ms", p[3], "", "", "-", ""
  printf verdict, "gnome-taquin: silent of " moves, p[4], "", "", "-", ""
}
# Whether a figure is there and at most the limit.
function met(value, limit) { return value != "-" && value + 0 <= limit ? "yes" : "NO" }'
