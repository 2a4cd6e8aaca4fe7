#!/bin/sh
# The real program at QT_SCALE_FACTOR (2 unless given) in an X server: the window and the plot
# keep their logical geometry, while the picture is drawn at device resolution: the line
# y = 2 is one device pixel thin on the scaled row and the parabola passes through the scaled
# points. Needs DISPLAY, xdotool and ImageMagick.
set -eu
program=$1
factor=${QT_SCALE_FACTOR:-2}
export QT_SCALE_FACTOR=$factor
tools="xdotool import convert"
label="scale $factor"
. "$(dirname "$0")/window_session.sh"
# Logical pixels to device pixels, and back.
dev() { awk -v v="$1" -v f="$factor" 'BEGIN { printf "%d", int(v * f + 1e-6) }'; }
rounded() { awk -v v="$1" -v f="$factor" 'BEGIN { printf "%d", int(v * f + 0.5) }'; }
eventually menu_found || fail "no dark grey plot view below a menu bar"
form_height=$((HEIGHT - menu))
[ "$WIDTH" = "$(rounded 560)" ] && [ $((form_height - $(rounded 515))) -ge -1 ] &&
    [ $((form_height - $(rounded 515))) -le 1 ] ||
    fail "inner size ${WIDTH}x$HEIGHT, not 560x515 logical below a menu bar of $menu"
# Positions from here on are in the form below the menu bar.
left=$X
top=$((Y + menu))

# The colour of the device pixel (x, y) of the window as "r,g,b".
colour_at() {
    convert "$work/shot.png" -crop "1x1+$((left + $1))+$((top + $2))" -depth 8 txt:- |
        sed -n 's/^0,0: (\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}
click_at() { xdotool mousemove "$((left + $(dev "$1")))" "$((top + $(dev "$2")))" click 1; sleep 0.3; }
type_at() { click_at "$1" "$2"; xdotool type --delay 20 -- "$3"; sleep 0.2; }
# The plot's height in logical pixels, from the dark grey area below (5, 5).
plot_height_found() {
    # Scanned from a device row surely inside the view down to its bottom edge.
    start=$(($(dev 5) + 1))
    below=$(convert "$work/shot.png" -crop "1x1200+$((left + $(dev 100)))+$((top + start))" \
        -depth 8 txt:- | awk -F'[:(,)]' 'NR > 1 && !($4 == 50 && $5 == 50 && $6 == 50) { print $2; exit }')
    [ -n "$below" ] || return 1
    plot_height=$(awk -v e="$((start + below))" -v f="$factor" 'BEGIN { printf "%d", int(e / f + 0.5) - 5 }')
    [ "$plot_height" -gt 200 ] && [ "$plot_height" -lt 275 ]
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

# Logical plot coordinates as the plot maps them, then device pixels of the window.
column_of() { awk -v x="$1" 'BEGIN { printf "%d", (x + 3) * (550 / 6) }'; }
row_of() { awk -v y="$1" -v h="$plot_height" 'BEGIN { v = (y + 1) * (-h / 11); printf "%d", h + int(v) }'; }
plot_colour() { colour_at "$(dev "$((5 + $1))")" "$(dev "$((5 + $2))")"; }
device_column=$(dev $((5 + 20)))
green_rows() {
    convert "$work/shot.png" -crop "1x$(dev 275)+$((left + device_column))+$((top + $(dev 5)))" \
        -depth 8 txt:- | awk -F'[:(,)]' 'NR > 1 && $4 == 0 && $5 == 255 && $6 == 0 { print $2 + 0 }'
}
green_drawn() { [ -n "$(green_rows)" ]; }
eventually green_drawn || fail "f2 = 2 not drawn"
[ "$(green_rows | wc -l)" = 1 ] || fail "the line y = 2 is not one device pixel thin: rows $(green_rows | tr '\n' ' ')"
expected=$(($(dev "$((5 + $(row_of 2)))") - $(dev 5)))
found=$(green_rows)
[ $((found - expected)) -ge -1 ] && [ $((found - expected)) -le 1 ] ||
    fail "f2 = 2 on device row $found, not near $expected"
for x in -2.5 0.8 2; do
    y=$(awk -v x="$x" 'BEGIN { print x * x }')
    cx=$(dev "$((5 + $(column_of "$x")))")
    cy=$(dev "$((5 + $(row_of "$y")))")
    hit=no
    for dy in -2 -1 0 1 2; do
        for dx in -1 0 1; do
            [ "$(colour_at $((cx + dx)) $((cy + dy)))" = "255,0,0" ] && hit=yes
        done
    done
    [ $hit = yes ] || fail "x^2 not red near the scaled point of x = $x"
done

click_at 400 $((485 - s))   # BEENDEN
status=0
wait "$pid" || status=$?
[ $status = 0 ] || fail "exit code $status"
echo "end-to-end at scale $factor: logical geometry, thin lines on the scaled rows, exit 0 (S = $s)"
