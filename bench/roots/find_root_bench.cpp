/*
 * Times find_root against GSL's Brent solver on the same functions and starting brackets. The test
 * functions add to one shared call counter that is never reset; each benchmark notes it before its
 * loop and report takes the difference, so the cost in evaluations stands beside the time.
 */
#include <benchmark/benchmark.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_roots.h>

#include <cmath>
#include <cstdint>

#include "roots/find_root.h"

namespace schnittpunkt {
namespace {

// The search's settings: limit 200, f tolerance just above 1e-13, default x tolerances
// (absolute eps and relative 4 eps after the floors).
constexpr int32_t kLimit = 200;
constexpr double kFTolerance = 1.0000000000000002e-13;
constexpr double kAbsTolerance = 2.220446049250313e-16;
constexpr double kRelTolerance = 8.881784197001252e-16;

long g_calls = 0;

double square_minus_two(double x) {
    ++g_calls;
    return x * x - 2.0;
}

double cos_minus_x(double x) {
    ++g_calls;
    return std::cos(x) - x;
}

double gsl_adapter(double x, void* params) {
    // params is the function pointer itself, so this cast must name the type BM_gsl_brent cast
    // from.
    return reinterpret_cast<double (*)(double)>(params)(x);
}

void report(benchmark::State& state, int32_t iterations, long calls_before) {
    state.counters["iterations"] = iterations;
    // Averaged over the passes: 1000 passes that add 9000 calls show 9. The iterations counter
    // above is the last pass's alone.
    state.counters["calls"] = benchmark::Counter(static_cast<double>(g_calls - calls_before),
                                                 benchmark::Counter::kAvgIterations);
}

void BM_find_root(benchmark::State& state, double (*f)(double), double lo, double hi) {
    int32_t iterations = 0;
    const long calls_before = g_calls;
    for (auto _ : state) {
        double a = lo;
        double b = hi;
        double f_root = 0.0;
        // The limit goes in through the variable the count is read from, so it is set anew each
        // pass.
        iterations = kLimit;
        benchmark::DoNotOptimize(find_root(f, a, b, f_root, &iterations, kFTolerance));
        benchmark::DoNotOptimize(a);
    }
    report(state, iterations, calls_before);
}

// GSL stops when the bracket is narrower than abs + rel * min(|lo|, |hi|); zeroin stops when
// half the bracket is within 0.5 * (abs + rel * |b|): the same tolerances give the nearest test.
void BM_gsl_brent(benchmark::State& state, double (*f)(double), double lo, double hi) {
    gsl_set_error_handler_off();
    gsl_root_fsolver* solver = gsl_root_fsolver_alloc(gsl_root_fsolver_brent);
    gsl_function function{&gsl_adapter, reinterpret_cast<void*>(f)};
    int32_t iterations = 0;
    const long calls_before = g_calls;
    for (auto _ : state) {
        // Restarts the one solver on the full bracket; its allocation stays outside the timed
        // loop.
        gsl_root_fsolver_set(solver, &function, lo, hi);
        iterations = 0;
        int status = GSL_CONTINUE;
        while (status == GSL_CONTINUE && iterations < kLimit) {
            ++iterations;
            gsl_root_fsolver_iterate(solver);
            // Near the root 1.414 the bracket must be narrower than about 2.2e-16 + 8.9e-16 *
            // 1.414 = 1.5e-15.
            status = gsl_root_test_interval(gsl_root_fsolver_x_lower(solver),
                                            gsl_root_fsolver_x_upper(solver), kAbsTolerance,
                                            kRelTolerance);
        }
        benchmark::DoNotOptimize(gsl_root_fsolver_root(solver));
    }
    report(state, iterations, calls_before);
    gsl_root_fsolver_free(solver);
}

// The solvers need a sign change over the bracket: here -1 at 1 and 2 at 2, below 1 at 0 and about
// -0.46 at 1.
BENCHMARK_CAPTURE(BM_find_root, square_minus_two, square_minus_two, 1.0, 2.0);
BENCHMARK_CAPTURE(BM_gsl_brent, square_minus_two, square_minus_two, 1.0, 2.0);
BENCHMARK_CAPTURE(BM_find_root, cos_minus_x, cos_minus_x, 0.0, 1.0);
BENCHMARK_CAPTURE(BM_gsl_brent, cos_minus_x, cos_minus_x, 0.0, 1.0);

}  // namespace
}  // namespace schnittpunkt
