#!/bin/sh
# Limits the address space of the running window (prlimit) to 1 to 64 MB above what it already
# uses, then lets it draw and search: it must neither abort, crash nor freeze (90 s per step),
# and every box it shows must be a German "kein Speicher" one. With a short function and with
# longer ones, whose compiled forms need more than the room at the low steps.
set -eu
window=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    cat "$work/out" "$work/err" >&2
    exit 1
}
# One run: the window with `terms` terms, left alone `idle` seconds, then `extra` MB of room.
run() {
    terms=$1 idle=$2 extra=$3
    rm -f "$work/in" "$work/out" "$work/err"
    mkfifo "$work/in"
    timeout $((idle + 90)) "$window" "$terms" "$idle" <"$work/in" >"$work/out" 2>"$work/err" &
    runner=$!
    exec 3>"$work/in"
    tries=0
    until grep -q '^ready ' "$work/out"; do
        tries=$((tries + 1))
        [ "$tries" -lt $(((idle + 60) * 10)) ] || fail "the window did not open"
        sleep 0.1
    done
    read -r _ pid used <"$work/out"
    prlimit --pid "$pid" --as=$(((used + extra * 1024) * 1024))
    echo go >&3
    exec 3>&-
    status=0
    wait "$runner" || status=$?
    case=" at +$extra MB with $terms terms after $idle s"
    [ "$status" -ne 124 ] || fail "the window froze$case"
    [ "$status" -eq 0 ] || fail "the window ended with status $status$case"
    grep -q '^done$' "$work/out" || fail "no end$case"
    if LC_ALL=C grep '^message ' "$work/out" | LC_ALL=C grep -qv '^message Achtung!|kein Speicher'; then
        fail "a box not about memory$case"
    fi
    echo "+$extra MB, $terms terms, $idle s: $(LC_ALL=C grep -c '^message ' "$work/out") boxes"
}

for terms in 1 400000 3000000; do
    for extra in 1 2 4 8 12 16 24 32 48 64; do run "$terms" 0 "$extra"; done
done
# Left alone long enough for Qt's pooled threads to end, the window needs new ones under the limit.
run 1 35 4
