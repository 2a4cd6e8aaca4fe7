#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "enclosure/enclosure_arithmetic.h"
#include "enclosure/enclosure_elementary.h"
#include "enclosure/enclosure_kinks.h"
#include "messages/message_sink.h"
#include "roots/intersections.h"
#include "roots/proven_search.h"

namespace schnittpunkt {
namespace {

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

// The proven search over -10..10, as the button will run it once the engine hands it the
// enclosure program (here the same function written with the enclosure rules).
void BM_proven_search(benchmark::State& state, EnclosureFunction d) {
    ProvenSearchResult r;
    for (auto _ : state) {
        r = proven_search(d, -10, 10, {});
        benchmark::DoNotOptimize(r.rows.data());
    }
    state.counters["rows"] = static_cast<double>(r.rows.size());
    state.counters["notes"] = static_cast<double>(r.notes.size());
    state.counters["evaluations"] = static_cast<double>(r.evaluations);
}

// The peer: today's column search of the same function at 550 columns.
void BM_column_search(benchmark::State& state, const char* f1, const char* f2) {
    SilentSink sink;
    std::size_t rows = 0;
    for (auto _ : state) {
        RowsOnly results;
        benchmark::DoNotOptimize(
            find_intersections(f1, f2, {"-10", "10", "-10", "10"}, 550, results, sink, nullptr));
        rows = results.rows.size();
    }
    state.counters["rows"] = static_cast<double>(rows);
}

Enclosure square_is_two(const Enclosure& x) {
    return (x ^ 2.0) - 2.0;
}
Enclosure sine_of_10x(const Enclosure& x) {
    return sin(10.0 * x);
}
Enclosure exponential_is_1000(const Enclosure& x) {
    return exp(x) - 1000.0;
}
Enclosure tangent_is_x(const Enclosure& x) {
    return tan(x) - x;
}
Enclosure root_minus_half(const Enclosure& x) {
    return sqrt(x) - 0.5;
}
Enclosure sine_of_180x(const Enclosure& x) {
    return sin(180.0 * x);
}

constexpr int kLiveTerms = 700;

// 700 live terms like "sin(x*0.123)*1.45-sqrt(abs(x-2.5))/3.5", about 30,000 characters.
Enclosure long_function(const Enclosure& x) {
    Enclosure sum = (x ^ 2.0) - 4.0;
    for (int k = 1; k <= kLiveTerms; ++k) {
        const double a = 0.001 * k;
        sum = sum + sin(x * a) * 1.45e-4 - sqrt(abs(x - 2.5)) / (3.5e4 * k);
    }
    return sum;
}

std::string long_text() {
    std::string f = "x^2-4";
    for (int k = 1; k <= kLiveTerms; ++k) {
        f += "+sin(x*" + std::to_string(0.001 * k) + ")*0.000145-sqrt(abs(x-2.5))/" +
             std::to_string(35000 * k);
    }
    return f;
}

struct Pair {
    const char* name;
    EnclosureFunction d;
    const char* f1;
    const char* f2;
};

// Each case beside its peer, five runs each, reported as mean, median and spread.
const bool kRegistered = [] {
    static const std::string long_f1 = long_text();
    const Pair pairs[] = {
        {"square_is_two", square_is_two, "x^2", "2"},
        {"sine_of_10x", sine_of_10x, "sin(10*x)", ""},
        {"exponential_is_1000", exponential_is_1000, "e^x", "1000"},
        {"tangent_is_x", tangent_is_x, "tan(x)", "x"},
        {"root_minus_half", root_minus_half, "sqrt(x)-0.5", ""},
        {"sine_of_180x", sine_of_180x, "sin(180*x)", ""},
        {"long_function", long_function, long_f1.c_str(), ""},
    };
    for (const Pair& p : pairs) {
        benchmark::RegisterBenchmark((std::string("BM_proven_search/") + p.name).c_str(),
                                     BM_proven_search, p.d)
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
