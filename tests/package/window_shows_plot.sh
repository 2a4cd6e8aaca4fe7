#!/bin/sh
# Starts the window program on DISPLAY (run it under xvfb-run) and checks that a window
# "Schnittpunkt" appears, stays up and shows the dark grey plot area.
# Usage: window_shows_plot.sh PROGRAM SCRATCH_DIR
set -u
program=$1 scratch=$2
fail() { echo "FAILED: $*"; exit 1; }

QT_QPA_PLATFORM=xcb "$program" >"$scratch/app.log" 2>&1 &
app=$!
trap 'kill "$app" 2>/dev/null' EXIT
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Schnittpunkt$' | head -n 1)
[ -n "$window" ] || fail "no window 'Schnittpunkt' appeared: $(cat "$scratch/app.log")"
sleep 1
kill -0 "$app" 2>/dev/null || fail "the unpacked program ended early: $(cat "$scratch/app.log")"
import -window "$window" "$scratch/screenshot.png" || fail "screenshot failed"
grey=$(convert "$scratch/screenshot.png" -format %c histogram:info:- |
       sed -n 's/^ *\([0-9]*\):.*#323232.*/\1/p')
[ "${grey:-0}" -gt 10000 ] || fail "the screenshot shows no dark grey plot area ($scratch/screenshot.png)"
echo "screenshot: $scratch/screenshot.png"
