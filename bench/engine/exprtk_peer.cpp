// ExprTk as a peer for speed: its value() loop over the same points, x set before each call.
// It rewrites expressions (x^2 as x*x, constants folded) and differs in bits, so only its time
// is compared. A file of its own, since its header alone takes minutes to compile.
#include <benchmark/benchmark.h>

#include <exprtk.hpp>
#include <stdexcept>
#include <string>

#include "bench_functions.h"

namespace schnittpunkt {
namespace {

void BM_ExprtkValue(benchmark::State& state, const char* text) {
    double x = 0;
    exprtk::symbol_table<double> symbols;
    symbols.add_variable("x", x);
    exprtk::expression<double> expression;
    expression.register_symbol_table(symbols);
    exprtk::parser<double> parser;
    if (!parser.compile(text, expression)) throw std::runtime_error(parser.error());
    const std::vector<double>& points = plot_points();
    for (auto _ : state) {
        for (const double at : points) {
            x = at;
            benchmark::DoNotOptimize(expression.value());
        }
    }
    per_point_counter(state);
}

SCHNITTPUNKT_BENCH_ALL(BM_ExprtkValue);

}  // namespace
}  // namespace schnittpunkt
