#!/bin/sh
# schnittpunkt-cli as a whole process: the batch rate of `at` (lines per second, from a file
# and as a filter behind a pipe), the start-up of `eval 1` beside /bin/true, and one plot of
# the 545 x 250 picture, side by side with gnuplot writing the same two curves to a PNG.
set -eu
build=${1:-build-bench}
cli="$build/src/cli/schnittpunkt-cli"
lines=200000
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Mean wall time in seconds of a command, from hyperfine's CSV (command,mean,stddev,median,user,
# system,min,max; the command may hold commas, so count from the end).
mean_seconds() {
    csv=$1
    shift
    hyperfine --style none --warmup 2 --runs "$RUNS" --export-csv "$csv" "$@" >/dev/null
    awk -F, 'NR > 1 { print $(NF - 6); exit }' "$csv"
}

awk -v n=$lines 'BEGIN { for (i = 0; i < n; i++) printf "%.6f\tx^2-2\n", -10 + i * 0.0001 }' \
    >"$work/with_expression.txt"
awk -v n=$lines 'BEGIN { print "-10\tx^2-2";
    for (i = 1; i < n; i++) printf "%.6f\t\n", -10 + i * 0.0001 }' >"$work/remembered.txt"

RUNS=5
# Every line with its expression, then one line with it and the rest with an empty one.
for batch in with_expression remembered; do
    seconds=$(mean_seconds "$work/$batch.csv" "$cli at <$work/$batch.txt >/dev/null")
    awk -v s="$seconds" -v n=$lines -v b="$batch" \
        'BEGIN { printf "at batch (%s): %d lines in %.3f s = %.0f lines/s\n", b, n, s, n / s }'
done

# A million lines through a pipe: the filter answers line by line only while it waits, so data
# already waiting is still handled in blocks (goal: above 1,000,000 lines/s).
million=1000000
awk -v n=$million 'BEGIN { for (i = 0; i < n; i++) printf "%.6f\tx^2-2\n", -10 + i * 0.00001 }' \
    >"$work/million.txt"
RUNS=5
seconds=$(mean_seconds "$work/million.csv" "cat $work/million.txt | $cli at >/dev/null")
awk -v s="$seconds" -v n=$million \
    'BEGIN { printf "at filter (pipe): %d lines in %.3f s = %.0f lines/s\n", n, s, n / s }'

# The whole process of one evaluation, as a script calling the command for every value sees it:
# the median of 20 runs, without a shell (goal: within 3x of /bin/true).
hyperfine --style none --warmup 3 --runs 20 -N --export-csv "$work/start.csv" \
    "$cli eval 1" /bin/true >/dev/null
awk -F, 'NR == 2 { cli = $(NF - 4) } NR == 3 { t = $(NF - 4) } END {
    printf "start-up eval 1: schnittpunkt-cli %.2f ms, /bin/true %.2f ms (medians of 20), ratio %.2f\n",
        cli * 1000, t * 1000, cli / t }' "$work/start.csv"

RUNS=30
range="--x-min=-10 --x-max=10 --y-min=-10 --y-max=10"
cli_plot="$cli plot $range --output $work/cli.png 'sin(x)' 'x^2-2'"
gnuplot_plot="gnuplot -e \"set terminal png size 545,250; set output '$work/gnuplot.png';\
 set xrange [-10:10]; set yrange [-10:10]; set samples 545;\
 plot sin(x) lc rgb 'red', x**2-2 lc rgb 'green'\""
cli_seconds=$(mean_seconds "$work/cli_plot.csv" "$cli_plot")
gnuplot_seconds=$(mean_seconds "$work/gnuplot_plot.csv" "$gnuplot_plot")
awk -v c="$cli_seconds" -v g="$gnuplot_seconds" 'BEGIN {
    printf "plot 545x250 sin(x), x^2-2: schnittpunkt-cli %.1f ms, gnuplot (png) %.1f ms, ratio %.2f\n",
        c * 1000, g * 1000, c / g }'
