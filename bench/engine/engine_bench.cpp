// The engine's compiled points against its own text evaluation and against muparser (compiled,
// and re-parsing the substituted text per point), over the 1637 points of a plot from -10 to 10.
// Goals: value and code within 2x of muparser's compiled Eval, at least 150x faster than its
// SetExpr + Eval per point; compiling L costs less than ten text evaluations of it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <iomanip>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "expr/compiled_expression.h"
#include "expr/evaluate.h"
#include "functions/engine_state.h"
#include "functions/evaluate_at.h"
#include "functions/variable_occurrences.h"

#ifdef SCHNITTPUNKT_BENCH_MUPARSER
#include <muParser.h>
#endif

namespace schnittpunkt {
namespace {

constexpr int kPoints = 1637;

const char* const kSmall = "x^2-2";
const char* const kMedium = "sin(x)*cos(x/2)+sqrt(abs(x))";
// About 200 characters with ten occurrences of x, in the common part of both languages.
const char* const kLarge =
    "sqrt(abs(x))*sin(x/3)+cos(x*x/7)-abs(x-1)/(1+x^2)+sin(cos(x)+0.25)*2.5-(x+1)^2/"
    "(abs(x)+3)+sqrt(abs(x)+1)-0.125*cos(1.5)+abs(sin(2.75)-cos(0.5))/(1+sqrt(2))-0.5*sin(1.25)"
    "+cos(0.75)*sin(0.125)/(2+abs(cos(3.5)))";

double point(int i) {
    return -10.0 + i * (20.0 / (kPoints - 1));
}

void per_point_counter(benchmark::State& state) {
    state.counters["per_point"] = benchmark::Counter(
        kPoints, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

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
#endif

// Medians of repetitions, interleaved at random, so that a slow spell of the machine falls on
// the peers alike.
#define SCHNITTPUNKT_BENCH_ONE(function, name, expression) \
    BENCHMARK_CAPTURE(function, name, expression)          \
        ->Repetitions(9)                                   \
        ->MinTime(0.2)                                     \
        ->ReportAggregatesOnly()
#define SCHNITTPUNKT_BENCH_ALL(function)          \
    SCHNITTPUNKT_BENCH_ONE(function, S, kSmall);  \
    SCHNITTPUNKT_BENCH_ONE(function, M, kMedium); \
    SCHNITTPUNKT_BENCH_ONE(function, L, kLarge)

SCHNITTPUNKT_BENCH_ALL(BM_ValueAndCode);
SCHNITTPUNKT_BENCH_ALL(BM_EvaluateAt);
SCHNITTPUNKT_BENCH_ALL(BM_Compile);
SCHNITTPUNKT_BENCH_ALL(BM_EvaluateExpression);
#ifdef SCHNITTPUNKT_BENCH_MUPARSER
SCHNITTPUNKT_BENCH_ALL(BM_MuparserReparse);
SCHNITTPUNKT_BENCH_ALL(BM_MuparserCompiled);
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
        out << "                                     S           M           L\n";
        row(out, "value+code", "BM_ValueAndCode", kPoints);
        row(out, "muparser compiled Eval", "BM_MuparserCompiled", kPoints);
        ratio(out, "  ratio (goal: at most 2)", "BM_ValueAndCode", "BM_MuparserCompiled");
        row(out, "muparser SetExpr+Eval", "BM_MuparserReparse", kPoints);
        ratio(out, "  times faster (goal: at least 150)", "BM_MuparserReparse", "BM_ValueAndCode");
        row(out, "evaluate_at (with result text)", "BM_EvaluateAt", kPoints);
        row(out, "text evaluation", "BM_EvaluateExpression", kPoints);
        row(out, "compiling", "BM_Compile", 1);
        out << std::left << std::setw(33) << "  text evaluations (L: under 10)" << std::right;
        for (const char* size : {"S", "M", "L"}) {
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
        for (const char* size : {"S", "M", "L"}) {
            out << ' ' << std::setw(11) << std::fixed << std::setprecision(2)
                << median(function, size) / per;
        }
        out << '\n';
    }
    void ratio(std::ostream& out, const char* label, const std::string& slower,
               const std::string& faster) const {
        out << std::left << std::setw(33) << label << std::right;
        for (const char* size : {"S", "M", "L"}) {
            out << ' ' << std::setw(11) << std::fixed << std::setprecision(2)
                << median(slower, size) / median(faster, size);
        }
        out << '\n';
    }

    std::map<std::string, double> medians_;
};

}  // namespace
}  // namespace schnittpunkt

int main(int argc, char** argv) {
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
