#!/bin/sh
# Starts the game from the desktop menu. The game keeps its files in the
# folder it is started from; from the menu that folder is the player's data
# folder for the game, made on first use and given the sample sounds.
set -e
here=$(dirname "$(readlink -f "$0")")
data=${XDG_DATA_HOME:-$HOME/.local/share}/dlazko
mkdir -p "$data"
for sound in posun.wav Finish.wav; do
  [ -e "$data/$sound" ] || cp "$here/@SOUNDS_FROM_BIN@/$sound" "$data/$sound" || :
done
cd "$data"
exec "$here/dlazko"
