#!/usr/bin/env bash
# Builds the game and starts it in play/, where it keeps its files.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/tools/setup.sh" -DBUILD_TESTING=OFF -DDLAZKO_BENCH=OFF
mkdir -p "$root/play"
# The sample sounds, unless the folder has its own.
for sound in posun.wav Finish.wav; do
  [ -e "$root/play/$sound" ] || cp "$root/build/sounds/$sound" "$root/play/$sound"
done
cd "$root/play"
exec "$root/build/app/dlazko"
