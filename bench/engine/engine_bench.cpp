// The engine's compiled points against its own text evaluation and against muparser (compiled,
// bulk, and re-parsing the substituted text per point), over the 1637 points of a plot from -10
// to 10. Goals: value and code within 2x of muparser's compiled Eval, at least 150x faster than
// its SetExpr + Eval per point; compiling L costs less than ten text evaluations of it; many
// points at once ahead of muparser's bulk Eval on one thread and at most ExprTk's value() loop
// (M: 1.1 of it), a single point of S within 1.3x of that loop. The same functions written in
// C++ are the floor that no interpreter reaches.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench_functions.h"
#include "expr/compiled_expression.h"
#include "expr/evaluate.h"
#include "expr/number_rules.h"
#include "functions/compiled_function.h"
#include "functions/engine_state.h"
#include "functions/evaluate_at.h"
#include "functions/variable_occurrences.h"

#ifdef SCHNITTPUNKT_BENCH_MUPARSER
#include <muParser.h>
#endif

namespace schnittpunkt {
namespace {

// The substituted texts that evaluate_at hands to evaluate_expression.
std::vector<std::string> substituted_texts(const char* expression) {
    std::vector<std::string> texts;
    evaluate_at(0, nullptr, nullptr, "x", expression);
    for (int i = 0; i < kPoints; ++i) {
        evaluate_at(point(i), nullptr, nullptr, "", "");
        texts.emplace_back(last_substituted_text());
    }
    return texts;
}

void BM_EvaluateAt(benchmark::State& state, const char* expression) {
    reset_engine();
    evaluate_at(0, nullptr, nullptr, "x", expression);
    for (auto _ : state) {
        for (int i = 0; i < kPoints; ++i) {
            double value;
            int32_t code;
            benchmark::DoNotOptimize(evaluate_at(point(i), &value, &code, "", ""));
            benchmark::DoNotOptimize(value);
        }
    }
    per_point_counter(state);
}

void BM_EvaluateExpression(benchmark::State& state, const char* expression) {
    reset_engine();
    const std::vector<std::string> texts = substituted_texts(expression);
    for (auto _ : state) {
        for (const std::string& text : texts) {
            double value;
            benchmark::DoNotOptimize(evaluate_expression(text, &value));
            benchmark::DoNotOptimize(value);
        }
    }
    per_point_counter(state);
}

// The path of the plot and the search: value and code, no result text.
void BM_ValueAndCode(benchmark::State& state, const char* expression) {
    reset_engine();
    evaluate_at(0, nullptr, nullptr, "x", expression);
    for (auto _ : state) {
        for (int i = 0; i < kPoints; ++i) {
            int32_t code;
            benchmark::DoNotOptimize(evaluate_value_at(point(i), &code));
            benchmark::DoNotOptimize(code);
        }
    }
    per_point_counter(state);
}

// A held function point by point, as the plot and the search evaluated before.
void BM_HeldSingle(benchmark::State& state, const char* expression) {
    CompiledFunction function("x", expression);
    const std::vector<double>& x = plot_points();
    for (auto _ : state) {
        for (const double at : x) {
            const CompiledFunction::Point p = function.evaluate(at);
            benchmark::DoNotOptimize(p);
        }
    }
    per_point_counter(state);
}

// The same points at once.
void BM_HeldMany(benchmark::State& state, const char* expression) {
    CompiledFunction function("x", expression);
    const std::vector<double>& x = plot_points();
    std::vector<CompiledFunction::Point> points(x.size());
    for (auto _ : state) {
        function.evaluate_many(x, points);
        benchmark::DoNotOptimize(points.data());
        benchmark::ClobberMemory();
    }
    per_point_counter(state);
}

// The functions written in C++ (fabs for abs, x*x for x^2): what a compiler makes of them.
double native_small(double x) {
    return x * x - 2;
}
// S with x^2 as the maths library's pow gives it (the product where a test proves it pow's, as
// the engine takes it): the floor of an interpreter that keeps pow's bits.
double native_small_as_pow(double x) {
    return detail::square_as_pow(x) - 2;
}
double native_medium(double x) {
    return std::sin(x) * std::cos(x / 2) + std::sqrt(std::fabs(x));
}
double native_large(double x) {
    return std::sqrt(std::fabs(x)) * std::sin(x / 3) + std::cos(x * x / 7) -
           std::fabs(x - 1) / (1 + x * x) + std::sin(std::cos(x) + 0.25) * 2.5 -
           (x + 1) * (x + 1) / (std::fabs(x) + 3) + std::sqrt(std::fabs(x) + 1) -
           0.125 * std::cos(1.5) + std::fabs(std::sin(2.75) - std::cos(0.5)) / (1 + std::sqrt(2)) -
           0.5 * std::sin(1.25) + std::cos(0.75) * std::sin(0.125) / (2 + std::fabs(std::cos(3.5)));
}
// The long function's terms, generated as its text is (long_function above).
template <size_t k>
double native_long_term(double x) {
    const double angle = x / (k % 9 + 1) + 0.25;
    return (k % 2 == 0 ? std::sin(angle) : std::cos(angle)) * 0.375;
}
template <size_t... k>
double native_long_terms(double x, std::index_sequence<k...>) {
    double sum = 0.0;
    // The sign before term k is the one written after term k - 1.
    ((sum =
          k == 0 || (k - 1) % 3 != 0 ? sum + native_long_term<k>(x) : sum - native_long_term<k>(x)),
     ...);
    return sum - 1;  // after term 99, which is a multiple of 3
}
double native_long(double x) {
    return native_long_terms(x, std::make_index_sequence<100>());
}
template <double (*function)(double)>
void BM_Native(benchmark::State& state) {
    const std::vector<double>& x = plot_points();
    for (auto _ : state) {
        for (double at : x) {
            benchmark::DoNotOptimize(at);
            benchmark::DoNotOptimize(function(at));
        }
    }
    per_point_counter(state);
}

// The same functions called through a pointer a point, as a caller that holds one function among
// others calls it: the floor of a single point's call.
template <double (*function)(double)>
void BM_NativeCall(benchmark::State& state) {
    const std::vector<double>& x = plot_points();
    double (*volatile held)(double) = function;
    for (auto _ : state) {
        for (double at : x) benchmark::DoNotOptimize(held(at));
    }
    per_point_counter(state);
}

// What a changed text costs once: finding the variable and compiling. The goal is under ten
// evaluations of the text (BM_EvaluateExpression, per point).
void BM_Compile(benchmark::State& state, const char* expression) {
    std::vector<size_t> positions;
    CompiledExpression program;
    for (auto _ : state) {
        find_variable_occurrences(expression, "x", positions);
        program.compile(expression, positions);
        benchmark::DoNotOptimize(program);
    }
}

#ifdef SCHNITTPUNKT_BENCH_MUPARSER
void BM_MuparserReparse(benchmark::State& state, const char* expression) {
    const std::vector<std::string> texts = substituted_texts(expression);
    mu::Parser parser;
    for (auto _ : state) {
        for (const std::string& text : texts) {
            parser.SetExpr(text);
            benchmark::DoNotOptimize(parser.Eval());
        }
    }
    per_point_counter(state);
}

void BM_MuparserCompiled(benchmark::State& state, const char* expression) {
    mu::Parser parser;
    double x = 0;
    parser.DefineVar("x", &x);
    parser.SetExpr(expression);
    parser.Eval();
    for (auto _ : state) {
        for (int i = 0; i < kPoints; ++i) {
            x = point(i);
            benchmark::DoNotOptimize(parser.Eval());
        }
    }
    per_point_counter(state);
}

// muparser's bulk mode: one Eval for all points, x read from an array (OpenMP held to one
// thread by main).
void BM_MuparserBulk(benchmark::State& state, const char* expression) {
    mu::Parser parser;
    std::vector<double> x = plot_points();
    std::vector<double> results(x.size());
    parser.DefineVar("x", x.data());
    parser.SetExpr(expression);
    parser.Eval();
    for (auto _ : state) {
        parser.Eval(results.data(), kPoints);
        benchmark::DoNotOptimize(results.data());
        benchmark::ClobberMemory();
    }
    per_point_counter(state);
}
#endif

// The C++ forms: evaluated in a loop (BM_Native) and called through a pointer a point
// (BM_NativeCall).
#define SCHNITTPUNKT_BENCH_NATIVE(bench, function, size) \
    BENCHMARK(bench<function>)                           \
        ->Name(#bench "/" size)                          \
        ->Repetitions(9)                                 \
        ->MinTime(0.2)                                   \
        ->ReportAggregatesOnly()
#define SCHNITTPUNKT_BENCH_NATIVE_ALL(bench)              \
    SCHNITTPUNKT_BENCH_NATIVE(bench, native_small, "S");  \
    SCHNITTPUNKT_BENCH_NATIVE(bench, native_medium, "M"); \
    SCHNITTPUNKT_BENCH_NATIVE(bench, native_large, "L");  \
    SCHNITTPUNKT_BENCH_NATIVE(bench, native_long, "2000")

SCHNITTPUNKT_BENCH_ALL(BM_ValueAndCode);
SCHNITTPUNKT_BENCH_ALL(BM_HeldSingle);
SCHNITTPUNKT_BENCH_ALL(BM_HeldMany);
SCHNITTPUNKT_BENCH_NATIVE_ALL(BM_Native);
SCHNITTPUNKT_BENCH_NATIVE_ALL(BM_NativeCall);
BENCHMARK(BM_NativeCall<native_small_as_pow>)
    ->Name("BM_NativeCallAsPow/S")
    ->Repetitions(9)
    ->MinTime(0.2)
    ->ReportAggregatesOnly();
SCHNITTPUNKT_BENCH_ALL(BM_EvaluateAt);
SCHNITTPUNKT_BENCH_ALL(BM_Compile);
SCHNITTPUNKT_BENCH_ALL(BM_EvaluateExpression);
#ifdef SCHNITTPUNKT_BENCH_MUPARSER
SCHNITTPUNKT_BENCH_ALL(BM_MuparserReparse);
SCHNITTPUNKT_BENCH_ALL(BM_MuparserCompiled);
SCHNITTPUNKT_BENCH_ALL(BM_MuparserBulk);
#endif

// The rows as they come (in random order), then the medians side by side with the goals.
class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    SummaryReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians_[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
        }
    }

    void Finalize() override {
        std::ostream& out = GetOutputStream();
        out << "\nMedians in ns (per point; compiling: per compile), the peers of one run:\n";
        out << "                                     S           M           L        2000\n";
        row(out, "value+code", "BM_ValueAndCode", kPoints);
        row(out, "held function, point by point", "BM_HeldSingle", kPoints);
        row(out, "held function, many at once", "BM_HeldMany", kPoints);
        row(out, "the same in C++", "BM_Native", kPoints);
        ratio(out, "  many against C++", "BM_HeldMany", "BM_Native");
        row(out, "C++, called a point", "BM_NativeCall", kPoints);
        ratio(out, "  point by point against it", "BM_HeldSingle", "BM_NativeCall");
        row(out, "  the same, x^2 as pow gives it", "BM_NativeCallAsPow", kPoints);
        row(out, "ExprTk value() loop", "BM_ExprtkValue", kPoints);
        ratio(out, "  many against it (goal: 1, M 1.1)", "BM_HeldMany", "BM_ExprtkValue");
        ratio(out, "  point by point (goal S: 1.3)", "BM_HeldSingle", "BM_ExprtkValue");
        row(out, "muparser bulk Eval, one thread", "BM_MuparserBulk", kPoints);
        ratio(out, "  many against it (goal: under 1)", "BM_HeldMany", "BM_MuparserBulk");
        row(out, "muparser compiled Eval", "BM_MuparserCompiled", kPoints);
        ratio(out, "  ratio (goal: at most 2)", "BM_ValueAndCode", "BM_MuparserCompiled");
        row(out, "muparser SetExpr+Eval", "BM_MuparserReparse", kPoints);
        ratio(out, "  times faster (goal: at least 150)", "BM_MuparserReparse", "BM_ValueAndCode");
        row(out, "evaluate_at (with result text)", "BM_EvaluateAt", kPoints);
        row(out, "text evaluation", "BM_EvaluateExpression", kPoints);
        row(out, "compiling", "BM_Compile", 1);
        out << std::left << std::setw(33) << "  text evaluations (L: under 10)" << std::right;
        for (const char* size : kSizes) {
            const double compile =
                median("BM_Compile", size) / (median("BM_EvaluateExpression", size) / kPoints);
            out << ' ' << std::setw(11) << std::fixed << std::setprecision(2) << compile;
        }
        out << '\n';
        ConsoleReporter::Finalize();
    }

  private:
    double median(const std::string& function, const char* size) const {
        const auto found = medians_.find(function + "/" + size);
        return found == medians_.end() ? std::nan("") : found->second;
    }
    void row(std::ostream& out, const char* label, const std::string& function, int per) const {
        out << std::left << std::setw(33) << label << std::right;
        for (const char* size : kSizes) {
            out << ' ' << std::setw(11) << std::fixed << std::setprecision(2)
                << median(function, size) / per;
        }
        out << '\n';
    }
    void ratio(std::ostream& out, const char* label, const std::string& slower,
               const std::string& faster) const {
        out << std::left << std::setw(33) << label << std::right;
        for (const char* size : kSizes) {
            out << ' ' << std::setw(11) << std::fixed << std::setprecision(2)
                << median(slower, size) / median(faster, size);
        }
        out << '\n';
    }

    static constexpr const char* kSizes[] = {"S", "M", "L", "2000"};
    std::map<std::string, double> medians_;
};

}  // namespace
}  // namespace schnittpunkt

int main(int argc, char** argv) {
    // OpenMP reads its thread count when loaded: the peer's bulk Eval runs on one thread only
    // where the variable is set before the program starts.
    if (std::getenv("OMP_NUM_THREADS") == nullptr) {
        setenv("OMP_NUM_THREADS", "1", 1);
        execv("/proc/self/exe", argv);
    }
    // Interleaved unless the command line says otherwise (a later flag wins).
    std::vector<char*> arguments(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
    schnittpunkt::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
