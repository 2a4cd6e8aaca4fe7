/*
 * Times the area calculation between two function texts, the root search alone over the same
 * range, and a signed integral. A table of cases feeds the first two, so each area time has a
 * search time of the same case name beside it. Registration runs while the program's static
 * objects are initialised, before main can run any benchmark.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "areas/areas.h"
#include "areas/integral.h"
#include "roots/difference_text.h"
#include "roots/enclosure_of_text.h"
#include "roots/proven_search.h"

namespace schnittpunkt {
namespace {

// "Flächen zwischen den Graphen" from the texts to the list, as the user waits for it: the
// search, the regions, every area and the Summe.
void BM_areas(benchmark::State& state, const char* f1, const char* f2, double x_min, double x_max) {
    // Declared outside the loop so that the counters below can read the last iteration's list once
    // timing has ended.
    AreaList list;
    for (auto _ : state) {
        list = areas_between(f1, f2, x_min, x_max, {});
        benchmark::DoNotOptimize(list.rows.data());
    }
    state.counters["rows"] = static_cast<double>(list.rows.size());
    state.counters["evaluations"] = static_cast<double>(list.evaluations);
}

// The peer: the search alone over the same range, which the user already waits for.
void BM_search(benchmark::State& state, const char* f1, const char* f2, double x_min,
               double x_max) {
    // Comparing through string_view compares the characters; two plain pointers would compare
    // addresses.
    const bool equal = std::string_view(f1) == f2;
    // Built once before the loop, so the times cover only the search, while BM_areas starts from
    // the texts in each iteration. Equal texts skip the difference and pass f1 itself to a search
    // of their own.
    const EnclosureFunction d = enclosure_of_text(equal ? f1 : difference_text(f1, f2));
    for (auto _ : state) {
        const ProvenSearchResult r = equal ? equal_functions_search(d, x_min, x_max, {})
                                           : proven_search(d, x_min, x_max, {});
        benchmark::DoNotOptimize(r.rows.data());
    }
}

void BM_integral(benchmark::State& state, const char* d, double a, double b) {
    for (auto _ : state) {
        const SignedIntegral i = signed_integral(d, a, b, {});
        benchmark::DoNotOptimize(i.text.data());
    }
}

struct Case {
    const char* name;
    const char* f1;
    const char* f2;
    double x_min;
    double x_max;
};

// In line_parabola the graphs meet where x^2-5x+4 = 0, at 1 and 4, so the range 0 to 5 also has a
// piece on either side.
const Case kCases[] = {
    {"line_parabola", "x+1", "6*x-x^2-3", 0, 5},
    {"sqrt", "sqrt(x)", "", 0, 1},
    {"bell", "exp(-x^2)", "", -3, 3},
    {"sine", "sin(x)", "", 0, 3.141592653589793},
    {"steps", "floor(x)-0.5", "", -2, 2},
    {"pole", "1/x", "", -1, 1},
    {"square_two", "x^2", "2", -2, 2},
    {"equal", "sin(x)", "sin(x)", -3, 3},
    {"log_end", "log(x)", "", 0, 1},
};

const bool kRegistered = [] {
    for (const Case& c : kCases) {
        benchmark::RegisterBenchmark((std::string("areas/") + c.name).c_str(), BM_areas, c.f1, c.f2,
                                     c.x_min, c.x_max)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark((std::string("search/") + c.name).c_str(), BM_search, c.f1,
                                     c.f2, c.x_min, c.x_max)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }
    // The part below the axis counts negative: -0.5 + 2 = 1.5.
    benchmark::RegisterBenchmark("integral/x_from_-1_to_2", BM_integral, "x", -1.0, 2.0)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    // Sine is odd, so the two halves cancel to 0.
    benchmark::RegisterBenchmark("integral/sine_symmetric", BM_integral, "sin(x)", -3.0, 3.0)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    return true;
}();

}  // namespace
}  // namespace schnittpunkt
