# Sourced by the X server tests: checks the tools they need, makes a scratch folder, starts the
# program and finds its window. Set before sourcing: program, tools, and label (shown in fail).
# After it: work, pid, window and the window's geometry (X, Y, WIDTH, HEIGHT), and shoot and
# eventually for screenshots.
for tool in $tools; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool is not installed (make setup installs it)" >&2
        exit 1
    fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL${label:+ ($label)}: $*" >&2
    [ -n "${SCHNITTPUNKT_KEEP_SHOT:-}" ] && cp "$work/shot.png" "$SCHNITTPUNKT_KEEP_SHOT"
    kill "$pid" 2>/dev/null || true
    exit 1
}

shoot() { import -window root "$work/shot.png"; }
# Retries a check on fresh screenshots, so a busy machine gets time to draw.
eventually() {
    tries=0
    while [ $tries -lt 40 ]; do
        shoot
        "$@" && return 0
        sleep 0.25
        tries=$((tries + 1))
    done
    return 1
}

"$program" >"$work/log" 2>&1 &
pid=$!
window=$(xdotool search --sync --onlyvisible --name '^Schnittpunkt$' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$window")"

# The menu bar's height in device pixels, as menu: the rows above the dark grey plot view,
# less the view's gap of 5 logical pixels below the form's top.
menu_found() {
    first=$(convert "$work/shot.png" -crop "1x$HEIGHT+$((X + WIDTH / 5))+$Y" -depth 8 txt:- |
        awk -F'[:(,)]' 'NR > 1 && $4 == 50 && $5 == 50 && $6 == 50 { print $2; exit }')
    [ -n "$first" ] || return 1
    menu=$((first - $(awk -v f="${QT_SCALE_FACTOR:-1}" 'BEGIN { printf "%d", int(5 * f + 1e-6) }')))
}
