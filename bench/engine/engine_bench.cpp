// The engine's compiled points against its own text evaluation and against muparser (compiled,
// and re-parsing the substituted text per point), over the 1637 points of a plot from -10 to 10.
// Goals: value and code within 2x of muparser's compiled Eval, at least 150x faster than its
// SetExpr + Eval per point; compiling L costs less than ten text evaluations of it.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "expr/eval_context.h"
#include "expr/evaluate.h"
#include "expr/compiled_expression.h"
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

double point(int i) { return -10.0 + i * (20.0 / (kPoints - 1)); }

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

#define SCHNITTPUNKT_BENCH_ALL(function)                  \
    BENCHMARK_CAPTURE(function, S, kSmall);               \
    BENCHMARK_CAPTURE(function, M, kMedium);              \
    BENCHMARK_CAPTURE(function, L, kLarge)

SCHNITTPUNKT_BENCH_ALL(BM_ValueAndCode);
SCHNITTPUNKT_BENCH_ALL(BM_EvaluateAt);
SCHNITTPUNKT_BENCH_ALL(BM_Compile);
SCHNITTPUNKT_BENCH_ALL(BM_EvaluateExpression);
#ifdef SCHNITTPUNKT_BENCH_MUPARSER
SCHNITTPUNKT_BENCH_ALL(BM_MuparserReparse);
SCHNITTPUNKT_BENCH_ALL(BM_MuparserCompiled);
#endif

}  // namespace
}  // namespace schnittpunkt
