#!/bin/sh
# The real program under a window manager on a screen of common size (at QT_SCALE_FACTOR):
# the whole framed window, every widget and the status bar, lies on the screen. Needs DISPLAY,
# openbox, xdotool, xprop, xwininfo and xdpyinfo.
set -eu
program=$1
tools="openbox xdotool xprop xwininfo xdpyinfo import"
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
kill "$pid"
echo "on screen at ${screen_width}x$screen_height, scale ${QT_SCALE_FACTOR:-1}: window at $x,$y size ${w}x$h, frame $extents"
