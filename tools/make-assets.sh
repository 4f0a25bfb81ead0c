#!/usr/bin/env bash
# Draws the built-in picture and the program icons with ImageMagick. The
# results are committed under assets/ (the larger icons, only installed,
# under data/); run this only to change them.
set -euo pipefail
cd "$(dirname "$0")/../assets"

# The built-in picture: a cat's face on a meadow under a sky, 300 x 300, 256
# colours. The picture fills the whole square (no plain border or corner), so
# on any background colour the gap and the seams of a shuffled board show.
convert -size 300x300 xc: \
  -sparse-color Bilinear '0,0 #4f9fe0 299,0 #8fd0f0 0,299 #3f8f2f 299,299 #9fcf4f' \
  -fill '#fff3b0' -draw 'circle 262,40 262,70' \
  -fill '#ffffff' -draw 'ellipse 52,38 40,14 0,360' -draw 'ellipse 84,30 26,12 0,360' \
  -fill '#2f7f2f' -draw 'ellipse 40,300 90,60 0,360' -draw 'ellipse 270,300 80,52 0,360' \
  -fill '#f06292' -draw 'circle 20,268 20,276' -draw 'circle 60,286 60,293' -draw 'circle 282,262 282,270' \
  -fill '#ffd54f' -draw 'circle 40,246 40,252' -draw 'circle 250,284 250,291' -draw 'circle 14,150 14,157' \
  -fill '#ba68c8' -draw 'circle 288,160 288,167' -draw 'circle 130,288 130,294' -draw 'circle 176,292 176,298' \
  -fill '#d9822b' -draw 'polygon 58,40 122,98 52,140' -draw 'polygon 242,40 178,98 248,140' \
  -fill '#f2c6a0' -draw 'polygon 68,62 108,98 66,122' -draw 'polygon 232,62 192,98 234,122' \
  -fill '#e8944a' -draw 'ellipse 150,168 108,100 0,360' \
  -fill '#f6e2c8' -draw 'ellipse 150,214 62,48 0,360' \
  -fill '#b8692a' -draw 'polygon 150,82 138,128 162,128' -draw 'polygon 118,88 112,126 128,126' -draw 'polygon 182,88 188,126 172,126' \
  -fill '#6fbf3a' -draw 'ellipse 74,160 22,20 0,360' -draw 'ellipse 226,160 22,20 0,360' \
  -fill black -draw 'ellipse 74,160 7,18 0,360' -draw 'ellipse 226,160 7,18 0,360' \
  -fill white -draw 'circle 68,152 71,152' -draw 'circle 220,152 223,152' \
  -fill '#d8607a' -draw 'polygon 138,196 162,196 150,210' \
  -stroke '#5a3418' -strokewidth 3 -fill none -draw 'path "M 150,210 Q 150,228 130,230"' -draw 'path "M 150,210 Q 150,228 170,230"' \
  -stroke '#fff8f0' -strokewidth 2 \
  -draw 'line 120,206 40,190' -draw 'line 120,214 38,216' -draw 'line 122,222 46,240' \
  -draw 'line 180,206 260,190' -draw 'line 180,214 262,216' -draw 'line 178,222 254,240' \
  -colors 256 -type Palette BMP3:builtin.bmp

# The program icon: four coloured jigsaw pieces, drawn at 256 pixels and
# scaled to 128 and 64.
convert -size 256x256 xc:none \
  -fill '#e53935' -draw 'roundrectangle 20,20 124,124 10,10' \
  -fill '#1e88e5' -draw 'roundrectangle 132,20 236,124 10,10' \
  -fill '#43a047' -draw 'roundrectangle 20,132 124,236 10,10' \
  -fill '#fdd835' -draw 'roundrectangle 132,132 236,236 10,10' \
  -fill '#e53935' -draw 'circle 136,72 136,88' \
  -fill '#1e88e5' -draw 'circle 184,136 184,152' \
  -fill '#fdd835' -draw 'circle 120,184 120,200' \
  -fill '#43a047' -draw 'circle 72,120 72,136' \
  ../data/icon-256.png
convert ../data/icon-256.png -resize 64x64 icon-64.png
convert ../data/icon-256.png -resize 128x128 ../data/icon-128.png
# data/dlazko.svg is the same drawing, by hand, for launchers of any size.

# The small icons are drawn on the pixel grid without smoothing, since
# scaled down they blur: the four pieces with MARGIN pixels around them and
# GAP between them, each knob KNOB pixels wide reaching REACH pixels into the
# next piece, corners rounded by CORNER pixels.
# small_icon SIZE MARGIN GAP KNOB REACH CORNER OUT
small_icon() {
  local s=$1 m=$2 g=$3 t=$4 e=$5 r=$6 out=$7
  local q=$(( (s - 2*m - g) / 2 ))
  local a=$m b=$((m + q + g))          # where the left/top and right/bottom pieces start
  local ae=$((a + q - 1)) be=$((b + q - 1))
  local k=$((m + (q - t) / 2)) kk=$((b + (q - t) / 2))   # knob offsets along the edge
  local piece='rectangle'; [ "$r" -gt 0 ] && piece='roundrectangle'
  local rr="" kr=""; [ "$r" -gt 0 ] && rr=" $r,$r" kr=" 1,1"
  convert -size ${s}x${s} xc:none +antialias \
    -fill '#e53935' -draw "$piece $a,$a $ae,$ae$rr" \
    -fill '#1e88e5' -draw "$piece $b,$a $be,$ae$rr" \
    -fill '#43a047' -draw "$piece $a,$b $ae,$be$rr" \
    -fill '#fdd835' -draw "$piece $b,$b $be,$be$rr" \
    -fill '#e53935' -draw "$piece $ae,$k $((b + e - 1)),$((k + t - 1))$kr" \
    -fill '#1e88e5' -draw "$piece $kk,$ae $((kk + t - 1)),$((b + e - 1))$kr" \
    -fill '#fdd835' -draw "$piece $((ae - e + 1)),$kk $b,$((kk + t - 1))$kr" \
    -fill '#43a047' -draw "$piece $k,$((ae - e + 1)) $((k + t - 1)),$b$kr" \
    -define png:exclude-chunks=date,time PNG32:"$out"
}
small_icon 16 1 2 2 1 0 icon-16.png
small_icon 24 1 2 4 2 0 ../data/icon-24.png
small_icon 32 2 2 5 3 1 icon-32.png
small_icon 48 3 2 6 4 2 icon-48.png

# The setup window's two buttons, 32 x 32: a framed landscape (choose the
# picture) and a painter's palette (choose the background colour).
convert -size 32x32 xc:none \
  -fill '#8d5a2b' -draw 'rectangle 1,3 30,28' \
  -fill '#87ceeb' -draw 'rectangle 4,6 27,25' \
  -fill '#ffd54f' -draw 'circle 21,11 21,14' \
  -fill '#43a047' -draw 'polygon 4,25 11,14 17,21 21,17 27,25' \
  -define png:exclude-chunks=date,time PNG32:setup-picture.png
convert -size 32x32 xc:none \
  -fill '#e8c9a0' -stroke '#8d6e4b' -strokewidth 1 -draw 'ellipse 16,16 14,12 0,360' \
  -fill none -stroke none \
  -fill '#ffffff' -draw 'circle 20,21 20,23' \
  -fill '#e53935' -draw 'circle 9,13 9,16' \
  -fill '#fdd835' -draw 'circle 16,9 16,12' \
  -fill '#1e88e5' -draw 'circle 23,12 23,15' \
  -fill '#43a047' -draw 'circle 10,21 10,24' \
  -define png:exclude-chunks=date,time PNG32:setup-color.png
