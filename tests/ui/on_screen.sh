#!/bin/sh
# The real program under a window manager on a screen of common size (at QT_SCALE_FACTOR):
# the whole framed window, every widget and the status bar, lies on the screen, and after a pan
# away from the origin both axes show numbers. Needs DISPLAY, openbox, xdotool, xprop,
# xwininfo, xdpyinfo and ImageMagick.
set -eu
program=$1
tools="openbox xdotool xprop xwininfo xdpyinfo import convert"
label="on screen at ${QT_SCALE_FACTOR:-1}"
openbox >/dev/null 2>&1 &
wm=$!
# The program must start under the manager, as on a desktop: wait until it has taken the screen.
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    tries=$((tries + 1))
    [ $tries -lt 100 ] || { echo "FAIL: openbox did not start" >&2; exit 1; }
    sleep 0.1
done
. "$(dirname "$0")/window_session.sh"
trap 'kill "$wm" 2>/dev/null || true; rm -rf "$work"' EXIT

screen=$(xdpyinfo | sed -n 's/^ *dimensions: *\([0-9]*\)x\([0-9]*\) pixels.*/\1 \2/p')
screen_width=${screen% *}
screen_height=${screen#* }
# Device pixels: the inner window where the server has it, and the frame the manager drew.
framed_on_screen() {
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
    [ -n "$extents" ] || return 1
    inner=$(xwininfo -id "$window")
    x=$(echo "$inner" | sed -n 's/.*Absolute upper-left X: *//p')
    y=$(echo "$inner" | sed -n 's/.*Absolute upper-left Y: *//p')
    w=$(echo "$inner" | sed -n 's/^ *Width: *//p')
    h=$(echo "$inner" | sed -n 's/^ *Height: *//p')
    IFS=, read -r left right top bottom <<END
$extents
END
    [ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] &&
        [ $((x + w + right)) -le "$screen_width" ] && [ $((y + h + bottom)) -le "$screen_height" ]
}
eventually framed_on_screen ||
    fail "window at $x,$y size ${w}x$h, frame $extents, not inside ${screen_width}x$screen_height"

# The plot view's rows on the screen: the dark grey rows of a column through it.
plot_rows() {
    convert "$work/shot.png" -crop "1x$h+$((x + w / 3))+$y" -depth 8 txt:- |
        awk -F'[:(,)]' 'NR > 1 && $4 == 50 && $5 == 50 && $6 == 50 { r = $2 + 0; if (f == "") f = r; l = r } END { if (f != "") print f, l }'
}
plot_found() {
    rows=$(plot_rows)
    [ -n "$rows" ]
}
eventually plot_found || fail "no dark grey plot view"
plot_top=$((y + ${rows% *}))
plot_bottom=$((y + ${rows#* }))
# A view away from the origin, x in 3..4 and y in 5..6, typed into f1 (centred 20 logical pixels
# below the plot) and through the Tab chain: both axes then sit on the frame's edges and still
# show numbers inside the picture.
below=$(awk -v f="${QT_SCALE_FACTOR:-1}" 'BEGIN { printf "%d", 20 * f }')
xdotool mousemove "$((x + w * 3 / 10))" "$((plot_bottom + below))" click 1
sleep 0.3
xdotool type --delay 20 -- 'x+2'
xdotool key Tab Tab Tab
for bound in 3 4 5 6; do
    xdotool type --delay 20 -- "$bound"
    xdotool key Tab
done
xdotool key Return
# Pixels of the label colour (grey 100, smoothed towards the background's 50; ticks and axis
# lines are a lighter 120) within a band of the screen.
label_pixels() {
    convert "$work/shot.png" -crop "$1" -depth 8 txt:- |
        awk -F'[:(,)]' 'NR > 1 && $4 == $5 && $5 == $6 && $4 >= 70 && $4 <= 110 { n++ } END { print n + 0 }'
}
labels_on_both_axes() {
    band=$(((plot_bottom - plot_top) / 8))
    [ "$(label_pixels "${w}x$band+$x+$((plot_bottom - band))")" -gt 10 ] &&
        [ "$(label_pixels "$((w / 12))x$((plot_bottom - plot_top - band))+$x+$plot_top")" -gt 10 ]
}
eventually labels_on_both_axes ||
    fail "after a pan to x 3..4, y 5..6, no tick numbers on both axes inside the picture"
kill "$pid"
echo "on screen at ${screen_width}x$screen_height, scale ${QT_SCALE_FACTOR:-1}: window at $x,$y size ${w}x$h, frame $extents; tick numbers after a pan"
