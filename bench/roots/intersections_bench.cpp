#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "functions/evaluate_at.h"
#include "messages/message_sink.h"
#include "roots/intersections.h"

namespace schnittpunkt {
namespace {

class VectorResultList : public ResultList {
  public:
    void append_row() override { rows.push_back({}); }
    int row_count() const override { return static_cast<int>(rows.size()); }
    void set_cell(int row, int column, std::string_view text) override { rows[row][column] = text; }
    std::string cell(int row, int column) const override { return rows[row][column]; }
    void add_note(NoteKind, std::string_view) override {}

    std::vector<std::array<std::string, 2>> rows;
};

class SilentSink : public MessageSink {
  public:
    void show_message(std::string_view, std::string_view) override {}
};

const RangeTexts kRange{"-10", "10", "-10", "10"};

// The whole search as the button runs it. Counters: rows listed, evaluations of the
// difference in the scan (refinements included), and their ratio to a scan of 1 + 3N points.
void BM_find_intersections(benchmark::State& state, const char* f1, const char* f2) {
    const auto width = static_cast<int32_t>(state.range(0));
    SilentSink sink;
    SearchCost cost;
    std::size_t rows = 0;
    for (auto _ : state) {
        VectorResultList results;
        benchmark::DoNotOptimize(find_intersections(f1, f2, kRange, width, results, sink, &cost));
        rows = results.rows.size();
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["evaluations"] = static_cast<double>(cost.evaluations);
    state.counters["per_1+3N"] = static_cast<double>(cost.evaluations) / (1.0 + 3.0 * width);
}

// The peer: the 1 + 3N evaluations of a plain column scan with probes, and nothing else.
void BM_scan_points_only(benchmark::State& state, const char* difference) {
    const auto width = static_cast<int32_t>(state.range(0));
    const double dx = 20.0 / width;
    evaluate_at(0.0, nullptr, nullptr, "x", difference);
    for (auto _ : state) {
        double sum = value_at(-10.0);
        for (int32_t i = 1; i <= width; ++i) {
            const double x1 = -10.0 + i * dx;
            sum += value_at(x1 - dx + 0.01 * dx) + value_at(x1 - 0.01 * dx) + value_at(x1);
        }
        benchmark::DoNotOptimize(sum);
    }
}

// A function of about 30,000 characters, x^2-4 and some 2,100 terms that add nothing but work.
std::string long_function() {
    std::string f = "x^2-4";
    for (int k = 1; f.size() < 30000; ++k) f += "+sin(x*" + std::to_string(k) + ")*0";
    return f;
}

// "Schnittpunkte/Nullstellen" of a 30,000-character function at 1920 columns. Goal: under 0.5 s.
void BM_find_intersections_long_function(benchmark::State& state) {
    const std::string f = long_function();
    SilentSink sink;
    std::size_t rows = 0;
    for (auto _ : state) {
        VectorResultList results;
        benchmark::DoNotOptimize(find_intersections(f, "", kRange, 1920, results, sink, nullptr));
        rows = results.rows.size();
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["characters"] = static_cast<double>(f.size());
}
BENCHMARK(BM_find_intersections_long_function)->Unit(benchmark::kMillisecond);

void columns(benchmark::internal::Benchmark* b) {
    b->Arg(550)
        ->Arg(3840)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

BENCHMARK_CAPTURE(BM_find_intersections, square_vs_two, "x^2", "2")->Apply(columns);
BENCHMARK_CAPTURE(BM_scan_points_only, square_vs_two, "x^2-(2)")->Apply(columns);
BENCHMARK_CAPTURE(BM_find_intersections, sin_10x, "sin(10*x)", "")->Apply(columns);
BENCHMARK_CAPTURE(BM_scan_points_only, sin_10x, "sin(10*x)")->Apply(columns);
// One domain edge and no zero: all evaluations beyond 1 + 3N are the narrowing's (at most 60).
BENCHMARK_CAPTURE(BM_find_intersections, domain_edge, "sqrt(x)+1", "")->Apply(columns);
// The same edge with a zero beside it: the narrowing plus one refinement.
BENCHMARK_CAPTURE(BM_find_intersections, domain_edge_and_zero, "sqrt(x)-0.5", "")->Apply(columns);
// Seven touching zeros.
BENCHMARK_CAPTURE(BM_find_intersections, touching_sin_squared, "sin(x)^2", "")->Apply(columns);

}  // namespace
}  // namespace schnittpunkt
