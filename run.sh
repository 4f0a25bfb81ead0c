#!/usr/bin/env bash
# Builds the game and starts it in play/, where it keeps its files.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/tools/setup.sh"
mkdir -p "$root/play"
cd "$root/play"
exec "$root/build/app/dlazko"
