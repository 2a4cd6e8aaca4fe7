#!/bin/sh
# The window at 3840 x 2160 with M and sin(10*x) of about 30,000 characters: how long one
# "Darstellen" takes until the picture is on the screen, beside 50 wheel notches in a burst
# until the picture of the newest range is; the goal is twice the plot at most. Both are timed
# the same way, by screenshots of the plot's middle until it shows the picture it ends with.
# Needs xvfb-run, xdotool and ImageMagick's import. Usage: notch_burst.bench.sh BUILD_DIR
set -eu
program=$1/src/ui/schnittpunkt
if [ -z "${DISPLAY_FOR_BENCH:-}" ]; then
    DISPLAY_FOR_BENCH=yes exec xvfb-run -a -s "-screen 0 3840x2160x24" "$0" "$@"
fi
now_ms() { date +%s%N | cut -c1-13; }

"$program" >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
window=$(xdotool search --sync --onlyvisible --name '^Schnittpunkt$' | head -n 1)
sleep 0.5
xdotool windowmove "$window" 0 0
xdotool windowsize "$window" 3840 2160
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
at() { xdotool mousemove "$((X + $1))" "$((Y + $2))" click 1; sleep 0.2; }
type_at() { at "$1" "$2"; xdotool key ctrl+a; xdotool type --delay 5 -- "$3"; }

# f1: a sum of 2,048 terms that add nothing, made by doubling with the clipboard, behind M.
at 160 $((HEIGHT - 237))
xdotool key ctrl+a
xdotool type --delay 5 -- 'sin(x*171)*0+0'
for _ in 1 2 3 4 5 6 7 8 9 10 11; do
    xdotool key ctrl+a ctrl+c End
    xdotool type -- '+'
    xdotool key ctrl+v
    sleep 0.2
done
xdotool key Home
xdotool type --delay 5 -- 'sin(x)*cos(x/2)+sqrt(abs(x))+'
type_at 160 $((HEIGHT - 217)) 'sin(10*x)'
type_at $((WIDTH - 420)) $((HEIGHT - 237)) '-10'
type_at $((WIDTH - 420)) $((HEIGHT - 212)) '10'
type_at $((WIDTH - 420)) $((HEIGHT - 187)) '-3'
type_at $((WIDTH - 420)) $((HEIGHT - 162)) '5'

# The middle of the plot, as the screen shows it.
middle() {
    import -window root -crop "800x600+$((X + WIDTH / 2 - 400))+$((Y + (HEIGHT - 260) / 2 - 300))" \
        rgb:- | md5sum | cut -c1-32
}
# Runs the gesture, records the screenshots' times, then finds the first that shows the end.
timed() {
    start=$(now_ms)
    "$@"
    : >"$log"
    while [ $(($(now_ms) - start)) -lt 6000 ]; do
        echo "$(($(now_ms) - start)) $(middle)" >>"$log"
    done
    final=$(tail -n 1 "$log" | cut -d' ' -f2-)
    awk -v f="$final" '{ t = $1; $1 = ""; sub(/^ /, ""); if ($0 == f) { print t; exit } }' "$log"
}
log=$(mktemp)
plot_once() { xdotool key Return; }
burst() {
    xdotool mousemove "$((X + WIDTH / 2))" "$((Y + (HEIGHT - 260) / 2))" click --repeat 50 --delay 4 4
}
at $((WIDTH - 420)) $((HEIGHT - 162))
plot_ms=$(timed plot_once)
# Back to a typed range, so that the burst starts from where the plot was.
type_at $((WIDTH - 420)) $((HEIGHT - 162)) '6'
xdotool key Return
sleep 4
burst_ms=$(timed burst)
rm -f "$log"
xdotool key ctrl+q
wait "$pid" || true
trap - EXIT
echo "3840x2160, 30,000-character functions: one plot on screen after ${plot_ms} ms, 50 notches in a burst after ${burst_ms} ms"
