#!/bin/sh
# schnittpunkt-cli as a whole process: the batch rate of `at` (lines per second, from a file
# and as a filter behind a pipe), the start-up of `eval 1` beside /bin/true, and the plot at
# 545 x 250 and 3840 x 2160, side by side with gnuplot writing the same two curves to a PNG.
set -eu
build=${1:-build-bench}
cli="$build/src/cli/schnittpunkt-cli"
lines=200000
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Median wall time in seconds of a command, from hyperfine's CSV (command,mean,stddev,median,
# user,system,min,max; the command may hold commas, so count from the end).
median_seconds() {
    csv=$1
    shift
    hyperfine --style none --warmup 2 --runs "$RUNS" --export-csv "$csv" "$@" >/dev/null
    awk -F, 'NR > 1 { print $(NF - 4); exit }' "$csv"
}

awk -v n=$lines 'BEGIN { for (i = 0; i < n; i++) printf "%.6f\tx^2-2\n", -10 + i * 0.0001 }' \
    >"$work/with_expression.txt"
awk -v n=$lines 'BEGIN { print "-10\tx^2-2";
    for (i = 1; i < n; i++) printf "%.6f\t\n", -10 + i * 0.0001 }' >"$work/remembered.txt"

RUNS=11
# Every line with its expression, then one line with it and the rest with an empty one (the
# medians of 11 runs).
for batch in with_expression remembered; do
    seconds=$(median_seconds "$work/$batch.csv" "$cli at <$work/$batch.txt >/dev/null")
    awk -v s="$seconds" -v n=$lines -v b="$batch" \
        'BEGIN { printf "at batch (%s): %d lines in %.3f s = %.0f lines/s\n", b, n, s, n / s }'
done

# A million lines through a pipe: the filter answers line by line only while it waits, so data
# already waiting is still handled in blocks (goal: above 1,000,000 lines/s; the median of 11).
million=1000000
awk -v n=$million 'BEGIN { for (i = 0; i < n; i++) printf "%.6f\tx^2-2\n", -10 + i * 0.00001 }' \
    >"$work/million.txt"
seconds=$(median_seconds "$work/million.csv" "cat $work/million.txt | $cli at >/dev/null")
awk -v s="$seconds" -v n=$million \
    'BEGIN { printf "at filter (pipe): %d lines in %.3f s = %.0f lines/s\n", n, s, n / s }'

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The whole process of one evaluation, as a script calling the command for every value sees it,
# without a shell, beside /bin/true (goal: within 3x): 30 rounds of 3 runs of each, the order
# turned every round, so that a drift of the machine's speed touches both; the medians of the
# rounds' medians and of their ratios. With no locale in the environment and with the two usual
# ones (C.UTF-8 lies outside the locale archive: taking it over opens a file for each category);
# a locale the system lacks is left out.
has_locale() { [ -z "$(LC_ALL=$1 locale 2>&1 >/dev/null)" ]; }  # locale complains otherwise
START_ROUNDS=30
for lang in "" C.UTF-8 de_DE.UTF-8; do
    if [ -n "$lang" ] && ! has_locale "$lang"; then continue; fi
    : >"$work/start.txt"
    i=0
    while [ $i -lt $START_ROUNDS ]; do
        if [ $((i % 2)) -eq 0 ]; then set -- "$cli eval 1" /bin/true; else set -- /bin/true "$cli eval 1"; fi
        env -i PATH="$PATH" ${lang:+LANG=$lang} hyperfine -N --style none --warmup 1 --runs 3 \
            --export-csv "$work/start.csv" "$@" >/dev/null 2>&1
        awk -F, -v cli_first=$((1 - i % 2)) 'NR == 2 { a = $(NF - 4) } NR == 3 { b = $(NF - 4) }
            END { if (cli_first) print a, b; else print b, a }' "$work/start.csv" >>"$work/start.txt"
        i=$((i + 1))
    done
    c=$(awk '{ print $1 }' "$work/start.txt" | median)
    t=$(awk '{ print $2 }' "$work/start.txt" | median)
    r=$(awk '{ print $1 / $2 }' "$work/start.txt" | median)
    awk -v lang="${lang:-unset}" -v c="$c" -v t="$t" -v r="$r" -v n=$START_ROUNDS 'BEGIN {
        printf "start-up eval 1 (LANG %s): schnittpunkt-cli %.2f ms, /bin/true %.2f ms (medians of %d rounds), ratio %.2f\n",
            lang, c * 1000, t * 1000, n, r }'
done

# The whole plot process beside gnuplot drawing the same two curves into a PNG of the same
# size, in interleaved pairs (A B A B ...), so that a drift of the machine's speed touches both:
# the medians of each and the median of the pairs' ratios (goals: 0.9 at 545 x 250, 0.6 at
# 3840 x 2160).
ROUNDS=${ROUNDS:-30}
now_ns() { date +%s%N; }
paired_plot() { # WIDTH HEIGHT
    cli_plot="$cli plot --x-min=-10 --x-max=10 --y-min=-10 --y-max=10 --width $1 --height $2 \
 --output $work/cli.png 'sin(x)' 'x^2-2'"
    gnuplot_plot="gnuplot -e \"set terminal png size $1,$2; set output '$work/gnuplot.png';\
 set xrange [-10:10]; set yrange [-10:10]; set samples $1;\
 plot sin(x) lc rgb 'red', x**2-2 lc rgb 'green'\""
    eval "$cli_plot" && eval "$gnuplot_plot"  # warm-up
    : >"$work/pairs.txt"
    i=0
    while [ $i -lt "$ROUNDS" ]; do
        t0=$(now_ns); eval "$cli_plot"; t1=$(now_ns); eval "$gnuplot_plot"; t2=$(now_ns)
        echo "$((t1 - t0)) $((t2 - t1))" >>"$work/pairs.txt"
        i=$((i + 1))
    done
    c=$(awk '{ print $1 }' "$work/pairs.txt" | median)
    g=$(awk '{ print $2 }' "$work/pairs.txt" | median)
    r=$(awk '{ print $1 / $2 }' "$work/pairs.txt" | median)
    awk -v w="$1" -v h="$2" -v c="$c" -v g="$g" -v r="$r" -v n="$ROUNDS" 'BEGIN {
        printf "plot %sx%s sin(x), x^2-2: schnittpunkt-cli %.1f ms, gnuplot (png) %.1f ms (medians of %d pairs), ratio %.2f\n",
            w, h, c / 1e6, g / 1e6, n, r }'
    # The peak memory of each, which is mostly what it had to fault in and zero.
    c_kb=$(eval "/usr/bin/time -f %M $cli_plot" 2>&1 >/dev/null | tail -n 1)
    g_kb=$(eval "/usr/bin/time -f %M $gnuplot_plot" 2>&1 >/dev/null | tail -n 1)
    echo "plot $1x$2 peak memory: schnittpunkt-cli plot $((c_kb / 1024)) MB, gnuplot $((g_kb / 1024)) MB"
}
paired_plot 545 250
paired_plot 3840 2160
