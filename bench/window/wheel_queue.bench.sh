#!/bin/sh
# A wheel notch every 16 ms over a 1920 x 1080 window plotting M and sin(10*x): no queue may
# build up. Sends 120 notches (60 in, 60 out), then Ctrl+Q, and reports how long the quit takes
# after the last notch, beside the same quit from an idle window; the two should be alike.
# Needs xvfb-run and xdotool. Usage: wheel_queue.bench.sh BUILD_DIR
set -eu
program=$1/src/ui/schnittpunkt
if [ -z "${DISPLAY_FOR_BENCH:-}" ]; then
    DISPLAY_FOR_BENCH=yes exec xvfb-run -a -s "-screen 0 2400x1800x24" "$0" "$@"
fi
now_ms() { date +%s%N | cut -c1-13; }

start_window() {
    "$program" >/dev/null 2>&1 &
    pid=$!
    window=$(xdotool search --sync --onlyvisible --name '^Schnittpunkt$' | head -n 1)
    sleep 0.5
    xdotool windowsize "$window" 1920 1080
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$window")"
}
type_at() { xdotool mousemove "$((X + $1))" "$((Y + $2))" click 1; sleep 0.2; xdotool type --delay 5 -- "$3"; }
# Ctrl+Q, after the wheel notches when asked; sets elapsed to the milliseconds until the exit.
quit_ms() {
    xdotool windowfocus "$window"
    sleep 0.2
    t=$(now_ms)
    [ -n "${1:-}" ] && xdotool mousemove "$((X + 960))" "$((Y + 400))" \
        click --repeat 60 --delay 16 4 click --repeat 60 --delay 16 5 && t=$(now_ms)
    xdotool key ctrl+q
    wait "$pid"
    elapsed=$(($(now_ms) - t))
}

start_window
quit_ms
idle=$elapsed
start_window
type_at 160 $((HEIGHT - 237)) 'sin(x)*cos(x/2)+sqrt(abs(x))'
type_at 160 $((HEIGHT - 217)) 'sin(10*x)'
type_at 1500 $((HEIGHT - 237)) '-10'
type_at 1500 $((HEIGHT - 212)) '10'
type_at 1500 $((HEIGHT - 187)) '-3'
type_at 1500 $((HEIGHT - 162)) '5'
xdotool key Return
sleep 0.5
quit_ms wheel
echo "wheel every 16 ms at 1920x1080, M and sin(10*x): quit ${elapsed} ms after the last notch (idle: ${idle} ms)"
