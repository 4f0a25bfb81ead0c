#!/usr/bin/env bash
# Under an X11 window manager (openbox on a private X server): the frame each
# window asks for in _MOTIF_WM_HINTS, and a first run at twice the scale,
# where the windows fit whole on the screen.
# Usage: x11-frames.sh PATH-TO-dlazko
. "$(dirname "$0")/openbox-run.sh" "$1"

# Keys for the main window, given the keyboard first: the windows it opens
# take it.
key() {
  xdotool windowactivate --sync "$main_win" || fail "the main window never took the keyboard back"
  xdotool key --clearmodifiers "$@"
}
# _MOTIF_WM_HINTS of a window, as xprop prints them: flags, functions,
# decorations, input mode, status.
hints_of() { xprop -id "$1" -notype _MOTIF_WM_HINTS | sed 's/^_MOTIF_WM_HINTS = //'; }
# Functions: 1 all, 2 resize, 4 move, 8 minimise, 16 maximise, 32 close.
# Decorations: 1 all, 2 border, 4 resize handles, 8 title, 16 system menu,
# 32 minimise, 64 maximise.
ordinary_frame="0x3, 0x3e, 0x7e, 0x0, 0x0"
caption_only="0x3, 0x6, 0xe, 0x0, 0x0"
expect_hints() {
  local title=$1 expected=$2 window hints
  window=$(window_of "$app_pid" "^$title\$") || fail "no window \"$title\""
  hints=$(hints_of "$window")
  [ "$hints" = "$expected" ] || fail "\"$title\" asks for the frame $hints, not $expected"
}

start_game "$work/game"

step "the main window and the instructions: ordinary frames"
expect_hints Tahovnice "$ordinary_frame"
key ctrl+h
expect_hints 'Návod' "$ordinary_frame"

step "the setup window and the preview: a border and a title bar with the caption only"
expect_hints 'Obrázek' "$caption_only"
key ctrl+u
expect_hints Setup "$caption_only"
# Hidden and shown again, the preview asks for the same.
key ctrl+k
preview_hidden() { ! windows_named "$app_pid" '^Obrázek$' >/dev/null; }
wait_for preview_hidden || fail "Ctrl+K did not hide the preview"
key ctrl+k
expect_hints 'Obrázek' "$caption_only"

step "the about box: a dialog frame with a system menu and a close button, not sizeable"
key alt+n a
about_win=$(window_of "$app_pid" '^About$') || fail "the about box never showed"
read -r flags functions decorations _ < <(hints_of "$about_win" | tr -d ,)
((flags == 3)) || fail "the about box's hints have the flags $flags"
((functions & 4 && functions & 32 && !(functions & 24))) \
  || fail "the about box asks for the functions $functions: not move and close without minimise or maximise"
((decorations & 2 && decorations & 8 && decorations & 16 && !(decorations & 96))) \
  || fail "the about box asks for the decorations $decorations: not border, title and menu without buttons"
xprop -id "$about_win" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG || fail "the about box is no dialog"
size_hints=$(xprop -id "$about_win" WM_NORMAL_HINTS)
smallest=$(sed -n 's/.*minimum size: //p' <<<"$size_hints")
largest=$(sed -n 's/.*maximum size: //p' <<<"$size_hints")
[ -n "$smallest" ] && [ "$smallest" = "$largest" ] || fail "the about box can be resized: $size_hints"
xdotool windowactivate --sync "$main_win" || fail "the main window never took the keyboard back"
end_game

step "a first run at twice the scale shows its windows whole on the screen"
# The frame's outer edges: the window's own, widened by the window manager's
# frame extents (left, right, top, bottom).
expect_whole() {
  local title=$1 window x y width height extents left right top bottom
  window=$(window_of "$app_pid" "^$title\$") || fail "no window \"$title\""
  frame_extents_known() { xprop -id "$window" _NET_FRAME_EXTENTS | grep -q '='; }
  wait_for frame_extents_known || fail "openbox never framed \"$title\""
  read -r x y width height < <(xwininfo -id "$window" | awk '
    /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}')
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //')
  IFS=', ' read -r left right top bottom <<<"$extents"
  ((x - left >= 0 && y - top >= 0 && x + width + right <= 1280 && y + height + bottom <= 1024)) \
    || fail "\"$title\" shows at $((x - left)),$((y - top)), $((left + width + right)) x $((top + height + bottom)) with its frame"
}
start_game "$work/scaled" QT_SCALE_FACTOR=2
expect_whole Tahovnice
expect_whole 'Obrázek'
key ctrl+u
expect_whole Setup
key ctrl+h
expect_whole 'Návod'
xdotool windowactivate --sync "$main_win" || fail "the main window never took the keyboard back"
end_game

echo "PASS"
