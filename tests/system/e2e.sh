#!/usr/bin/env bash
# The whole game as a user meets it: a private X server, the built program in
# a fresh folder, real key presses and mouse clicks, and screenshots.
# Usage: e2e.sh PATH-TO-dlazko PATH-TO-close_window [SCREENSHOT-FOR-README]
set -euo pipefail

program=$(readlink -f "$1")
close_window=$(readlink -f "$2")
readme_shot=${3:-}
work=$(mktemp -d)
xvfb_pid=""
app_pid=""

fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "-- $*"; }

cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/../../tools/wait-for.sh"
. "$(dirname "$0")/../../tools/private-xvfb.sh"
start_private_xvfb 2048x1536x24 "$work/xvfb.log" || fail "no X server of our own"

# Starts the game in folder $1 (extra environment may follow) and waits for
# its windows and for its start-up, which runs when the main window is first
# activated and writes the score file when the folder has none.
start_game() {
  local folder=$1; shift
  (cd "$folder" && exec env "$@" "$program" >"$work/app.log" 2>&1) &
  app_pid=$!
  main_win=$(window_of "$app_pid" '^Tahovnice$') \
    || fail "the main window never appeared"
  xdotool windowfocus --sync "$main_win" || fail "the main window never took the focus"
  wait_for test -s "$folder/Dlazko.rek" || fail "the start-up wrote no score file"
}

game_ended() { ! kill -0 "$app_pid" 2>/dev/null; }

stop_game() {
  wait_for game_ended || fail "the game did not end"
  wait "$app_pid" || true
  app_pid=""
}

# Real key presses (XTEST) into the main window, focused as a window manager
# would. The game takes input events in the order the X server sends them,
# so what follows a key press sees its effect; a step that looks at the
# screen or a file waits for the change.
key() { xdotool windowfocus --sync "$main_win" key --clearmodifiers "$@" || fail "the main window never took the keys $*"; }

shot() { import -window "$main_win" "$1"; }

# Pixels of exactly this colour in a screenshot.
count_colour() {
  convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:round(mean*w*h)]' info:
}

# Takes a screenshot into $1; succeeds when the number of pixels in the
# background colour passes the test $2 $3 (such as -ge 5000), which it keeps
# in background_count.
background_passes() {
  shot "$1"
  background_count=$(count_colour "$1" "$magenta")
  [ "$background_count" "$2" "$3" ]
}

# Takes screenshots into $1 until the background passes the test $2 $3,
# giving the window time to repaint; prints the last count.
shot_with_background() {
  wait_for background_passes "$@" || true
  echo "$background_count"
}

# Takes a screenshot into $1; succeeds when it differs from $2.
screen_differs() {
  shot "$1"
  ! cmp -s <(convert "$2" rgb:-) <(convert "$1" rgb:-)
}

# Takes screenshots into $1 until it differs from $2.
shot_changed_from() { wait_for screen_differs "$@"; }

# Where the board's background square starts inside the window, from the
# first pixel of the background colour.
board_origin() {
  convert "$1" -fill black +opaque "$2" -trim -format '%X %Y\n' info: | tr -d '+'
}

# Clicks the middle of a cell of the seamed board: column and row 0..2.
click_cell() {
  local col=$1 row=$2
  # The square's fill starts 1 pixel inside at (6, 8); tile 1 stands at (12, 12).
  local x=$((origin_x - 6 + scale * (12 + 102 * col + 50)))
  local y=$((origin_y - 8 + scale * (12 + 102 * row + 50)))
  xdotool mousemove --window "$main_win" "$x" "$y" click 1
}

scale=1
magenta='#FF00FF'

step "first start in an empty folder"
mkdir "$work/first"
start_game "$work/first"
window_of "$app_pid" '^Obrázek$' >/dev/null \
  || fail "no preview window"
score_lines() { [ "$(grep -c $'\r$' "$work/first/Dlazko.rek")" -eq 11 ]; }
wait_for score_lines || fail "the score file does not hold 11 lines"
head -n1 "$work/first/Dlazko.rek" | grep -q '^0050 - TOLVAN' || fail "unexpected first score line"
# Qt's own dialogs speak Czech like the game.
key ctrl+b
colour_win=$(window_of "$app_pid" '^Vybrat barvu$') \
  || fail "no colour dialog titled in Czech"
xdotool windowfocus --sync "$colour_win" key --clearmodifiers Escape || fail "the colour dialog never took the focus"
colour_closed() { ! windows_named "$app_pid" '^Vybrat barvu$' >/dev/null; }
wait_for colour_closed || fail "the colour dialog did not close"
key ctrl+x
stop_game
printf 'TOLVAN\r\nTOLVAN\r\n100\r\n345\r\n128\r\n197\r\n208\r\n0\r\n0\r\n1\r\n' >"$work/expected.ini"
cmp "$work/first/Dlazko.ini" "$work/expected.ini" || fail "Ctrl+X wrote unexpected settings"

step "a prepared settings file is applied and written back byte for byte"
mkdir "$work/second"
# Name "Žluťoučký kůň" in Windows-1250, background magenta, windows placed.
printf '\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2\r\nTOLVAN\r\n100\r\n400\r\n150\r\n20\r\n500\r\n16711935\r\n0\r\n1\r\n' \
  >"$work/second/Dlazko.ini"
cp "$work/second/Dlazko.ini" "$work/prepared.ini"
start_game "$work/second"
# The start-up moves the window; the X server may show it there a moment later.
placed() {
  eval "$(xdotool getwindowgeometry --shell "$main_win")"
  [ "$X" -eq 400 ] && [ "$Y" -eq 150 ]
}
wait_for placed || fail "main window at $X,$Y instead of 400,150"

# The background shows around the board: some 6000 pixels.
before=$(shot_with_background "$work/before.png" -ge 5000)
read -r origin_x origin_y < <(board_origin "$work/before.png" "$magenta")

step "Ctrl+Z opens the seams and the gap"
key ctrl+z
# The gap shows 100 x 100 of background, the seams about 4 x 2 x 300 more.
opened=$((before + 11000))
after=$(shot_with_background "$work/shuffled.png" -ge "$opened")
[ "$after" -ge "$opened" ] || fail "background grew by $((after - before)) pixels only"

# Types a shuffle count of 0 into the setup window, shuffles and wins with
# one click; the result must reach the score file in the folder given.
win_zero_step_game() {
  key ctrl+u
  setup_win=$(window_of "$app_pid" '^Setup$') || fail "the setup window never appeared"
  xdotool windowfocus --sync "$setup_win" || fail "the setup window never took the focus"
  xdotool key --clearmodifiers ctrl+a
  xdotool type 0
  key ctrl+z
  click_cell 0 0
  wait_for grep -q $'^0000 - \x8Elu\x9Dou\xE8k\xFD k\xF9\xF2\r$' "$1/Dlazko.rek" \
    || fail "no 0000 entry recorded in $1"
}

step "a 0-step shuffle typed into the setup window, then one click, records 0000"
win_zero_step_game "$work/second"
# The whole picture closes the seams and the gap.
won=$(shot_with_background "$work/won.png" -le "$before")
[ "$won" -le "$before" ] || fail "the won board shows $won pixels of background"

step "after a 0-step shuffle, Right then Left arrow records 0002"
key ctrl+z
key Right Left
wait_for grep -q $'^0002 - \x8Elu\x9Dou\xE8k\xFD k\xF9\xF2\r$' "$work/second/Dlazko.rek" \
  || fail "no 0002 entry recorded by the arrow keys"

step "the numpad's arrows (Num Lock off) push tiles too"
key ctrl+z
key KP_Right KP_Left
recorded_twice() { [ "$(grep -c $'^0002 - ' "$work/second/Dlazko.rek")" -eq 2 ]; }
wait_for recorded_twice || fail "no second 0002 entry recorded by the numpad's arrows"

step "a tile beside the gap slides on a click"
key ctrl+z
# The setup window hides a few pixels of the seams; the gap alone shows 10000.
open_count=$(shot_with_background "$work/open.png" -ge $((before + 10000)))
[ "$open_count" -ge $((before + 10000)) ] || fail "the shuffle opened no gap"
click_cell 2 1   # the tile above the gap moves down into it
shot_changed_from "$work/moved.png" "$work/open.png" || fail "the click moved nothing"
[ "$(count_colour "$work/moved.png" "$magenta")" -eq "$open_count" ] || fail "the gap changed its size"

key ctrl+x
stop_game
# The shuffle count was left at "0" in the field and is written as "0"; the
# rest comes back byte for byte.
sed '3s/^100\r$/0\r/' "$work/prepared.ini" >"$work/expected.ini"
cmp "$work/second/Dlazko.ini" "$work/expected.ini" || fail "the settings did not come back byte for byte"

step "in a folder named with a Latin-1 byte the game keeps to that folder's files"
latin=$work/$'hra\xe9'
# What Qt decodes that name to, in UTF-8: another player's folder.
decoy=$work/$'hra\xef\xbf\xbd'
mkdir "$latin" "$decoy"
cp "$work/prepared.ini" "$latin/Dlazko.ini"
printf '0001 - Someone else\r\n' >"$decoy/Dlazko.rek"
printf 'Someone else\r\n' >"$decoy/Dlazko.ini"
cp -p "$decoy/Dlazko.rek" "$decoy/Dlazko.ini" "$work"
start_game "$latin"
wait_for placed || fail "in the Latin-1 folder the main window is at $X,$Y, not where its settings put it"
win_zero_step_game "$latin"
key ctrl+x
stop_game
cmp "$latin/Dlazko.ini" "$work/expected.ini" || fail "Konec did not write the Latin-1 folder's settings"
cmp "$decoy/Dlazko.rek" "$work/Dlazko.rek" && cmp "$decoy/Dlazko.ini" "$work/Dlazko.ini" \
  || fail "the game wrote into the folder of the decoded name"
[ "$(ls -A "$decoy" | wc -l)" -eq 2 ] || fail "the game made files in the folder of the decoded name: $(ls -A "$decoy")"

step "twice the pixels: the board stays aligned"
mkdir "$work/dense"
cp "$work/prepared.ini" "$work/dense/Dlazko.ini"
start_game "$work/dense" QT_SCALE_FACTOR=2
scale=2
dense_before=$(shot_with_background "$work/dense-before.png" -ge 20000)
read -r origin_x origin_y < <(board_origin "$work/dense-before.png" "$magenta")
key ctrl+z
dense_opened=$((dense_before + 44000))
dense_after=$(shot_with_background "$work/dense-shuffled.png" -ge "$dense_opened")
[ "$dense_after" -ge "$dense_opened" ] || fail "at 2x the background grew by $((dense_after - dense_before)) only"
key ctrl+x
stop_game

# Opens the instructions, the about box (through the help menu, as it has no
# shortcut) and the setup window beside the preview, and waits until all show.
open_every_window() {
  key ctrl+h
  window_of "$app_pid" '^Návod$' >/dev/null || fail "no instructions window"
  local before
  before=$(xdotool search --all --onlyvisible --pid "$app_pid" --name '' | wc -l)
  key alt+n
  # The open menu is a window of its own and takes the keys.
  menu_open() { [ "$(xdotool search --all --onlyvisible --pid "$app_pid" --name '' | wc -l)" -gt "$before" ]; }
  wait_for menu_open || fail "the help menu did not open"
  xdotool key --clearmodifiers a
  window_of "$app_pid" '^About$' >/dev/null || fail "no about box"
  key ctrl+u
  window_of "$app_pid" '^Setup$' >/dev/null || fail "no setup window"
  window_of "$app_pid" '^Obrázek$' >/dev/null || fail "no preview"
}

step "Konec ends the game whatever windows are open"
mkdir "$work/ending"
start_game "$work/ending"
open_every_window
key ctrl+x
stop_game
[ "$(grep -c $'\r$' "$work/ending/Dlazko.ini")" -eq 10 ] || fail "Konec did not write the settings"

step "closing the main window by its frame ends the game and writes nothing"
# A line past the tenth, which a write of the settings would drop.
printf 'extra\r\n' >>"$work/ending/Dlazko.ini"
cp "$work/ending/Dlazko.ini" "$work/ending.ini"
# start_game waits for the start-up by the score file it writes.
rm "$work/ending/Dlazko.rek"
start_game "$work/ending"
open_every_window
"$close_window" "$main_win" || fail "no close message sent"
stop_game
cmp "$work/ending/Dlazko.ini" "$work/ending.ini" || fail "closing by the frame wrote the settings"

step "closing the main window by its frame ends the game while a modal dialog is open"
rm "$work/ending/Dlazko.rek"
start_game "$work/ending"
key ctrl+b
window_of "$app_pid" '^Vybrat barvu$' >/dev/null || fail "no colour dialog"
"$close_window" "$main_win" || fail "no close message sent"
stop_game
cmp "$work/ending/Dlazko.ini" "$work/ending.ini" || fail "closing by the frame wrote the settings"

step "a close request to a modal dialog closes the dialog, and the game goes on"
mkdir "$work/dialogs"
start_game "$work/dialogs"
# The colour dialog and the picture dialog, each with its shortcut and title.
for dialog in 'ctrl+b ^Vybrat barvu$' 'ctrl+o ^Otevřít'; do
  read -r shortcut title <<<"$dialog"
  key "$shortcut" || fail "the main window is gone before $shortcut"
  dialog_win=$(window_of "$app_pid" "$title") || fail "no dialog titled $title"
  "$close_window" "$dialog_win" || fail "no close message sent"
  dialog_closed() { ! windows_named "$app_pid" "$title" >/dev/null; }
  wait_for dialog_closed || fail "the dialog titled $title did not close"
  if game_ended; then fail "a close request to the dialog titled $title ended the game"; fi
done
key ctrl+x || fail "the main window is gone after the dialogs closed"
stop_game
[ "$(grep -c $'\r$' "$work/dialogs/Dlazko.ini")" -eq 10 ] || fail "Konec did not end the game after the dialogs closed"

step "after a failed start-up Konec ends the game and repairs the settings file"
# Line 8 is no number: the start-up stops with an error.
printf 'Eva\r\nTOLVAN\r\n100\r\n345\r\n128\r\n197\r\n208\r\n12abc\r\n0\r\n1\r\n' >"$work/ending/Dlazko.ini"
rm "$work/ending/Dlazko.rek"
start_game "$work/ending"
error_win=$(window_of "$app_pid" '^Dlazko 3x3 for Windows 95$') || fail "no error dialog"
xdotool windowfocus --sync "$error_win" key --clearmodifiers Return || fail "the error dialog never took the focus"
error_closed() { ! windows_named "$app_pid" '^Dlazko 3x3 for Windows 95$' >/dev/null; }
wait_for error_closed || fail "the error dialog did not close"
key ctrl+x
stop_game
# Lines 1 to 7 as read; the colour, sound and preview as designed, since the
# start-up stopped before the sounds were looked for.
printf 'Eva\r\nTOLVAN\r\n100\r\n345\r\n128\r\n197\r\n208\r\n0\r\n1\r\n1\r\n' >"$work/repaired.ini"
cmp "$work/ending/Dlazko.ini" "$work/repaired.ini" || fail "Konec after a failed start-up did not repair the settings"

step "the next start is clean"
start_game "$work/ending"
# A start-up that runs to its end finds no "posun.wav" and switches the sound
# off; with an error dialog open, Ctrl+X would not reach the game.
key ctrl+x
stop_game
sed '9s/^1\r$/0\r/' "$work/repaired.ini" >"$work/expected.ini"
cmp "$work/ending/Dlazko.ini" "$work/expected.ini" || fail "the start after the repair was not clean"

if [ -n "$readme_shot" ]; then
  step "a picture of a game in progress"
  mkdir "$work/show"
  cp "$work/prepared.ini" "$work/show/Dlazko.ini"
  sed -i 's/^16711935\r$/8421376\r/' "$work/show/Dlazko.ini"
  start_game "$work/show"
  shot "$work/show.png"
  key ctrl+z
  shot_changed_from "$readme_shot" "$work/show.png" || fail "the shuffle changed nothing on screen"
  key ctrl+x
  stop_game
fi

echo "end-to-end: all steps passed"
