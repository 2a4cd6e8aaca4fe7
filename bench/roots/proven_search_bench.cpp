/*
 * Times the proven search for intersections against a column search for zeros of the difference,
 * on the same pairs of functions over -10..10. Both start from the function texts in every pass;
 * the first fills a list of rows in memory, the second only counts the zeros it is handed. The
 * cases are registered while the program's static variables are initialised, so they are in place
 * before main runs the benchmarks.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "functions/compiled_function.h"
#include "messages/message_sink.h"
#include "roots/difference.h"
#include "roots/intersections.h"
#include "roots/zero_scan.h"
#include "roots/zero_sink.h"

namespace schnittpunkt {
namespace {

// Keeps the two cells of each row in memory and drops the notes. A row must be appended before its
// cells are set, as the index is not checked.
class RowsOnly : public ResultList {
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

// The button's search over -10..10, end to end: the texts compiled for enclosures, the proven
// search, the y cells and the notes.
void BM_proven_search(benchmark::State& state, const char* f1, const char* f2) {
    SilentSink sink;
    RowsOnly results;
    SearchCost cost;
    for (auto _ : state) {
        // Each pass starts with an empty list, so the count read after the loop is the last pass's
        // alone.
        results.rows.clear();
        benchmark::DoNotOptimize(
            find_intersections(f1, f2, {"-10", "10", "-10", "10"}, 550, results, sink, &cost));
    }
    state.counters["rows"] = static_cast<double>(results.rows.size());
    state.counters["evaluations"] = static_cast<double>(cost.evaluations);
}

class CountedZeros : public ZeroSink {
  public:
    void add_zero(double) override { ++count; }
    std::size_t count = 0;
};

// The peer: the earlier column search of the same difference at 550 columns.
void BM_column_search(benchmark::State& state, const char* f1, const char* f2) {
    std::string d(f1);
    // "x^2" and "2" give "x^2-(2)"; the brackets make the minus apply to the whole of f2. An empty
    // f2 leaves f1 alone, whose own zeros are then sought.
    if (*f2 != '\0') d += std::string("-(") + f2 + ")";
    std::size_t rows = 0;
    for (auto _ : state) {
        // Compiled inside the timed loop, because the proven search also pays for this in every
        // pass.
        CompiledFunction function("x", d);
        Difference difference(function);
        CountedZeros zeros;
        scan_for_zeros(difference, PlotRange{-10, 10, -10, 10}, 550, zeros);
        rows = zeros.count;
    }
    state.counters["rows"] = static_cast<double>(rows);
}

constexpr int kLiveTerms = 700;

// 700 live terms like "sin(x*0.123)*1.45-sqrt(abs(x-2.5))/3.5", about 30,000 characters.
std::string long_text() {
    std::string f = "x^2-4";
    for (int k = 1; k <= kLiveTerms; ++k) {
        // k = 1 adds "+sin(x*0.001000)*0.000145-sqrt(abs(x-2.5))/35000". The largest divisor,
        // 35000 * 700 = 24500000, still fits an int.
        f += "+sin(x*" + std::to_string(0.001 * k) + ")*0.000145-sqrt(abs(x-2.5))/" +
             std::to_string(35000 * k);
    }
    return f;
}

struct Pair {
    const char* name;
    const char* f1;
    const char* f2;
};

// Each case beside its peer, five runs each, reported as mean, median and spread.
const bool kRegistered = [] {
    // Static, because the benchmarks keep only the pointer from c_str() and run after this lambda
    // has returned.
    static const std::string long_f1 = long_text();
    const Pair pairs[] = {
        {"square_is_two", "x^2", "2"},          {"sine_of_10x", "sin(10*x)", ""},
        {"exponential_is_1000", "e^x", "1000"}, {"tangent_is_x", "tan(x)", "x"},
        {"root_minus_half", "sqrt(x)-0.5", ""}, {"sine_of_180x", "sin(180*x)", ""},
        {"long_function", long_f1.c_str(), ""},
    };
    for (const Pair& p : pairs) {
        // Both names end in the case's name, so a filter on "tangent_is_x" runs the case with its
        // peer.
        benchmark::RegisterBenchmark((std::string("BM_proven_search/") + p.name).c_str(),
                                     BM_proven_search, p.f1, p.f2)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark((std::string("BM_column_search/") + p.name).c_str(),
                                     BM_column_search, p.f1, p.f2)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }
    return true;
}();

}  // namespace
}  // namespace schnittpunkt
