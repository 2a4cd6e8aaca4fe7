#!/bin/sh
# Drives the real program in an X server as a user would: types two functions and a range,
# presses "Darstellen" and "Schnittpunkte/Nullstellen", selects the first point, zooms with the
# wheel and drags the plot, checks pixels of screenshots and the window icon, and quits with
# "BEENDEN". Needs DISPLAY, xdotool, xprop and ImageMagick.
set -eu
program=$1
tools="xdotool import convert xprop"
label=""
. "$(dirname "$0")/window_session.sh"
eventually menu_found || fail "no dark grey plot view below a menu bar"
[ "$WIDTH" = 560 ] && [ "$HEIGHT" = $((515 + menu)) ] ||
    fail "inner size ${WIDTH}x$HEIGHT, not 560x515 below a menu bar of $menu"
# Positions from here on are in the form below the menu bar.
left=$X
top=$((Y + menu))
# The icon a window manager shows, from the PNG set (no SVG plugin needed); on a busy machine
# it may come a moment after the window's first picture.
icon_shown() { xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (16 x 16)'; }
eventually icon_shown || fail "no 16 x 16 window icon"

# The colour of the window pixel (x, y) as "r,g,b".
colour_at() {
    convert "$work/shot.png" -crop "1x1+$((left + $1))+$((top + $2))" -depth 8 txt:- |
        sed -n 's/^0,0: (\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}
click_at() { xdotool mousemove "$((left + $1))" "$((top + $2))" click 1; sleep 0.3; }
type_at() { click_at "$1" "$2"; xdotool type --delay 20 -- "$3"; sleep 0.2; }

# The plot view is the dark grey area from (5, 5); its height, 275 - S, gives the status
# bar's height S, which places every other widget.
measure_plot_height() {
    convert "$work/shot.png" -crop "1x600+$((left + 100))+$((top + 5))" -depth 8 txt:- |
        awk -F'[:(,)]' 'NR > 1 && !($4 == 50 && $5 == 50 && $6 == 50) { print $2; exit }'
}
plot_height_found() {
    plot_height=$(measure_plot_height)
    [ -n "$plot_height" ] && [ "$plot_height" -gt 200 ] && [ "$plot_height" -lt 275 ]
}
eventually plot_height_found || fail "no dark grey plot area of a sensible height"
s=$((275 - plot_height))

type_at 160 $((300 - s)) 'x^2'
type_at 160 $((320 - s)) '2'
type_at 440 $((300 - s)) '-3'
type_at 440 $((325 - s)) '3'
type_at 440 $((350 - s)) '-1'
type_at 440 $((375 - s)) '10'
click_at 400 $((415 - s))   # Darstellen
click_at 400 $((450 - s))   # Schnittpunkte/Nullstellen
click_at 120 $((490 - s))   # the empty part of the list gives it the focus ...
xdotool key Home            # ... and Home selects the first point

# Pixels in plot coordinates (the view starts at (5, 5)), mapped as the plot maps them.
column_of() { awk -v x="$1" 'BEGIN { printf "%d", (x + 3) * (550 / 6) }'; }
row_of() { awk -v y="$1" -v h="$plot_height" 'BEGIN { v = (y + 1) * (-h / 11); printf "%d", h + int(v) }'; }
plot_colour() { colour_at $((5 + $1)) $((5 + $2)); }

marker_drawn() {
    [ "$(plot_colour "$(column_of -1.4142135624)" "$(row_of 2.0000000001)")" = "255,255,0" ]
}
eventually marker_drawn || fail "no yellow marker at the first point"
[ "$(plot_colour 20 "$(row_of 2)")" = "0,255,0" ] || fail "f2 = 2 not green at column 20"
red_column=$(column_of 0.8)
red_row=$(row_of 0.64)
found=no
for dy in -2 -1 0 1 2; do
    [ "$(plot_colour "$red_column" $((red_row + dy)))" = "255,0,0" ] && found=yes
done
[ $found = yes ] || fail "f1 = x^2 not red near x = 0.8"

# One wheel notch up over the middle of the plot zooms in by 1.25 about that point; the green
# line y = 2 then lies where the new range maps it.
mid_col=275
mid_row=$((plot_height / 2))
xdotool mousemove "$((left + 5 + mid_col))" "$((top + 5 + mid_row))" click 4
sleep 0.3
zoomed_y=$(awk -v r="$mid_row" -v h="$plot_height" 'BEGIN {
    c = 10 - r / h * 11; lo = c - (c + 1) * 0.8; hi = c + (10 - c) * 0.8
    printf "%d", h + int((2 - lo) * (-h / (hi - lo))) }')
green_near() {
    for dy in -1 0 1; do
        [ "$(plot_colour 20 $(($1 + dy)))" = "0,255,0" ] && return 0
    done
    return 1
}
eventually green_near "$zoomed_y" || fail "after a wheel zoom, f2 = 2 not green on row $zoomed_y"

# A drag 55 pixels to the right moves the range left by a tenth of its width (4.8 after the
# zoom), so the vertical axis moves to the column of x = 0 in -2.88 .. 1.92.
xdotool mousemove "$((left + 5 + mid_col))" "$((top + 5 + mid_row))" mousedown 1
for step in 1 2 3 4 5; do
    xdotool mousemove "$((left + 5 + mid_col + 11 * step))" "$((top + 5 + mid_row))"
    sleep 0.05
done
xdotool mouseup 1
sleep 0.3
axis_col=$(awk 'BEGIN { lo = -2.4 - 0.48; hi = 2.4 - 0.48; printf "%d", int(lo / (lo - hi) * 550) }')
axis_near() {
    for dx in -1 0 1; do
        [ "$(plot_colour $((axis_col + dx)) 3)" = "120,120,120" ] && return 0
    done
    return 1
}
eventually axis_near || fail "after a drag, no vertical axis at column $axis_col"

click_at 400 $((485 - s))   # BEENDEN
status=0
wait "$pid" || status=$?
[ $status = 0 ] || fail "exit code $status"
echo "end-to-end: plot, search, marker, wheel zoom, drag and quit as expected (S = $s)"
