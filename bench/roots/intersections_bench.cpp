#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "view/message_sink.h"
#include "roots/intersections.h"

namespace schnittpunkt {
namespace {

class VectorResultList : public ResultList {
public:
    void append_row() override { rows.push_back({}); }
    int row_count() const override { return static_cast<int>(rows.size()); }
    void set_cell(int row, int column, std::string_view text) override {
        rows[row][column] = text;
    }
    std::string cell(int row, int column) const override { return rows[row][column]; }

    std::vector<std::array<std::string, 2>> rows;
};

class SilentSink : public MessageSink {
public:
    void show_message(std::string_view, std::string_view) override {}
};

void BM_find_intersections(benchmark::State& state, const char* f1, const char* f2) {
    const RangeTexts range{"-10", "10", "-10", "10"};
    const auto width = static_cast<int32_t>(state.range(0));
    SilentSink sink;
    std::size_t rows = 0;
    for (auto _ : state) {
        VectorResultList results;
        benchmark::DoNotOptimize(find_intersections(f1, f2, range, width, results, sink));
        rows = results.rows.size();
    }
    state.counters["rows"] = static_cast<double>(rows);
}

BENCHMARK_CAPTURE(BM_find_intersections, square_vs_two, "x^2", "2")
    ->Arg(550)
    ->Arg(3840)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_find_intersections, sin_10x, "sin(10*x)", "")
    ->Arg(550)
    ->Arg(3840)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace schnittpunkt
