#!/bin/sh
# Runs a command with DISPLAY on a fresh Xvfb server, on the first free display of :70-:79, with
# the screen XVFB_SCREEN (default 4096x3072x24), and stops the server afterwards. Exits 77 (a
# skipped test) when Xvfb is not installed.
set -u
screen=${XVFB_SCREEN:-4096x3072x24}
if ! command -v Xvfb >/dev/null 2>&1; then
    echo "Xvfb is not installed: skipped" >&2
    exit 77
fi
for n in 70 71 72 73 74 75 76 77 78 79; do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 "$screen" -nolisten tcp >/dev/null 2>&1 &
    server=$!
    tries=0
    # The server is ours once its lock file names it and its socket is there.
    while [ $tries -lt 100 ] && kill -0 "$server" 2>/dev/null; do
        if [ -S "/tmp/.X11-unix/X$n" ] && [ "$(tr -d ' ' <"/tmp/.X$n-lock" 2>/dev/null)" = "$server" ]; then
            DISPLAY=":$n" "$@"
            status=$?
            kill "$server"
            wait "$server" 2>/dev/null
            exit $status
        fi
        sleep 0.1
        tries=$((tries + 1))
    done
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
done
echo "no free X display among :70-:79" >&2
exit 1
