#!/bin/sh
# Peak memory of `at` and `eval` for one line of 1 MiB made of one pattern repeated: the whole
# process's maximum resident set, less that of a one-character line, per character of the line,
# beside the limit of 64 bytes per character. Nonsense patterns make the most ops per character.
set -eu
build=${1:-build-bench}
cli="$build/src/cli/schnittpunkt-cli"
limit=64
size=1048576
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

peak_kib() {
    /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1
}

printf '0\tx\n' >"$work/base_at.txt"
printf '1\n' >"$work/base_eval.txt"
base_at=$(peak_kib "$cli" at <"$work/base_at.txt")
base_eval=$(peak_kib "$cli" eval <"$work/base_eval.txt")

printf '%-10s %14s %14s %8s\n' pattern "at B/char" "eval B/char" limit
for pattern in '^' '*' '=<' 'a+' 'x^' 'x+' 'x*' '1+x*' '-x^' '2^' 'x^2+' 'sin(x)+' '((x))+'; do
    length=$(printf '%s' "$pattern" | wc -c)
    yes -- "$pattern" | tr -d '\n' | head -c $((size / length * length)) >"$work/text"
    { printf '0\t'; cat "$work/text"; echo; } >"$work/at.txt"
    { cat "$work/text"; echo; } >"$work/eval.txt"
    at_kib=$(peak_kib "$cli" at <"$work/at.txt")
    eval_kib=$(peak_kib "$cli" eval <"$work/eval.txt")
    chars=$(($(wc -c <"$work/eval.txt") - 1))
    awk -v p="$pattern" -v a="$at_kib" -v ba="$base_at" -v e="$eval_kib" -v be="$base_eval" \
        -v c="$chars" -v l="$limit" 'BEGIN {
        printf "%-10s %14.1f %14.1f %8d\n", p, (a - ba) * 1024 / c, (e - be) * 1024 / c, l }'
done
