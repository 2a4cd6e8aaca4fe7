#include <benchmark/benchmark.h>

#include <string>

#include "analysis/curve_points.h"
#include "analysis/tangent.h"
#include "enclosure/enclosure_arithmetic.h"
#include "enclosure/enclosure_elementary.h"
#include "enclosure/enclosure_kinks.h"
#include "enclosure/enclosure_steps.h"
#include "roots/proven_search.h"

namespace schnittpunkt {
namespace {

// "Extrem- und Wendepunkte" of one function, as the menu entry will run it once the engine
// hands it the enclosure program (here the same function written with the enclosure rules).
void BM_analysis(benchmark::State& state, EnclosureFunction f, double x_min, double x_max) {
    CurveAnalysis a;
    for (auto _ : state) {
        a = analyse_curve(f, x_min, x_max, {});
        benchmark::DoNotOptimize(a.points.data());
    }
    state.counters["points"] = static_cast<double>(a.points.size());
    state.counters["notes"] = static_cast<double>(a.notes.size());
    state.counters["evaluations"] = static_cast<double>(a.evaluations);
}

// The peer: the zero list of the same function over the same range, which the user already
// waits for today.
void BM_zero_search(benchmark::State& state, EnclosureFunction f, double x_min, double x_max) {
    ProvenSearchResult r;
    for (auto _ : state) {
        r = proven_search(f, x_min, x_max, {});
        benchmark::DoNotOptimize(r.rows.data());
    }
    state.counters["rows"] = static_cast<double>(r.rows.size());
    state.counters["evaluations"] = static_cast<double>(r.evaluations);
}

// The analysis and then the tangent at each point, as a user who asks for every tangent.
void BM_analysis_with_tangents(benchmark::State& state, EnclosureFunction f, double x_min,
                               double x_max) {
    for (auto _ : state) {
        const CurveAnalysis a = analyse_curve(f, x_min, x_max, {});
        for (const CurvePoint& p : a.points) {
            benchmark::DoNotOptimize(tangent_at_point(f, p).line.data());
        }
    }
}

struct Case {
    const char* name;
    EnclosureFunction f;
    double x_min;
    double x_max;
};

Enclosure cubic(const Enclosure& x) {
    return (x ^ 3.0) - 3.0 * x;
}
Enclosure fourth_power(const Enclosure& x) {
    return x ^ 4.0;
}
Enclosure third_power(const Enclosure& x) {
    return x ^ 3.0;
}
Enclosure kink(const Enclosure& x) {
    return abs(3.0 * x - 1.0);
}
Enclosure sine(const Enclosure& x) {
    return sin(x);
}
Enclosure quartic(const Enclosure& x) {
    return (x ^ 4.0) - 3.0 * (x ^ 3.0) - 2.75 * (x ^ 2.0) + 12.0 * x - 5.0;
}
Enclosure tangent(const Enclosure& x) {
    return tan(x);
}
Enclosure reciprocal(const Enclosure& x) {
    return 1.0 / x;
}
Enclosure steps(const Enclosure& x) {
    return floor(x);
}
Enclosure bell(const Enclosure& x) {
    return exp(-(x ^ 2.0));
}
Enclosure plateau(const Enclosure& x) {
    const Enclosure both[] = {x, Enclosure(0.0, x.format())};
    return max(both);
}
Enclosure vertical(const Enclosure& x) {
    return cbrt(x);
}
Enclosure half_circle(const Enclosure& x) {
    return sqrt(1.0 - (x ^ 2.0));
}

// The cases of the closed-form tests, each beside its peer, five runs each.
const bool kRegistered = [] {
    const Case cases[] = {
        {"cubic", cubic, -10, 10},
        {"fourth_power", fourth_power, -10, 10},
        {"third_power", third_power, -10, 10},
        {"kink", kink, -10, 10},
        {"sine", sine, -10, 10},
        {"quartic", quartic, -10, 10},
        {"tangent", tangent, -10, 10},
        {"reciprocal", reciprocal, -10, 10},
        {"steps", steps, -10, 10},
        {"bell", bell, -10, 10},
        {"plateau", plateau, -2, 2},
        {"vertical_tangent", vertical, -10, 10},
        {"half_circle", half_circle, -2, 2},
    };
    for (const Case& c : cases) {
        const auto add = [&c](const char* kind, auto function) {
            benchmark::RegisterBenchmark((std::string(kind) + "/" + c.name).c_str(), function, c.f,
                                         c.x_min, c.x_max)
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
        };
        add("BM_analysis", BM_analysis);
        add("BM_zero_search", BM_zero_search);
        add("BM_analysis_with_tangents", BM_analysis_with_tangents);
    }
    return true;
}();

}  // namespace
}  // namespace schnittpunkt
