#!/usr/bin/env bash
# Runs under tests/with-pulseaudio.sh (a private sound server whose null
# sink "test" is recorded through "test.monitor") and on the X server named
# by DISPLAY. Measures, interleaved over ROUNDS rounds of MOVES moves each:
# the game, a libpulse stream written at once (the floor) and, when it is
# installed, gnome-taquin. Prints one line per round and program: its name
# and each move's latency in ms, in order ("-" for a silent move).
# Usage: click-to-sound.sh ROUNDS MOVES PROBE GAME SOUNDS-FOLDER WORK-FOLDER
# (PROBE is the built bench/click_to_sound.cpp)
set -euo pipefail
rounds=$1 moves=$2 probe=$3 game=$4 sounds=$5 work=$6

# Debian installs it among the games, off the usual PATH.
peer=$(PATH=$PATH:/usr/games command -v gnome-taquin || true)
if [ -n "$peer" ]; then
  # The peer's settings: a 3 x 3 board of numbers, sound on. The keyfile
  # backend reads them from the private HOME without a session bus.
  export XDG_CONFIG_HOME=$work/config GSETTINGS_BACKEND=keyfile
  mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings"
  printf '[org/gnome/taquin]\nsize=3\ntheme='"'"'numbers'"'"'\nsound=true\n' \
    >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile"
fi

for round in $(seq "$rounds"); do
  # The game in a fresh folder with the sample sounds and a settings file
  # that turns the sound on, paints the background magenta (the colour the
  # benchmark finds the gap by) and leaves the preview off,
  # with a shuffle of 101 steps: an odd count never leaves the gap home.
  folder=$work/sound.$round
  mkdir "$folder"
  cp "$sounds/posun.wav" "$sounds/Finish.wav" "$folder"
  printf 'TOLVAN\r\nTOLVAN\r\n101\r\n345\r\n128\r\n197\r\n208\r\n16711935\r\n1\r\n0\r\n' >"$folder/Dlazko.ini"
  heard=$(cd "$folder" && "$probe" game "$moves" test.monitor "$game")
  echo "game $heard"
  heard=$("$probe" floor "$moves" test.monitor test)
  echo "floor $heard"
  if [ -n "$peer" ]; then
    heard=$("$probe" taquin "$moves" test.monitor "$peer")
    echo "peer $heard"
  fi
done
