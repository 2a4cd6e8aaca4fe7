// The functions and points that the engine benchmark and its peers share: S, M, L and a
// 2,000-character function, over the 1637 points of a plot from -10 to 10.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace schnittpunkt {

inline constexpr int kPoints = 1637;

inline const char* const kSmall = "x^2-2";
inline const char* const kMedium = "sin(x)*cos(x/2)+sqrt(abs(x))";
// About 200 characters with ten occurrences of x, in the common part of all three languages.
inline const char* const kLarge =
    "sqrt(abs(x))*sin(x/3)+cos(x*x/7)-abs(x-1)/(1+x^2)+sin(cos(x)+0.25)*2.5-(x+1)^2/"
    "(abs(x)+3)+sqrt(abs(x)+1)-0.125*cos(1.5)+abs(sin(2.75)-cos(0.5))/(1+sqrt(2))-0.5*sin(1.25)"
    "+cos(0.75)*sin(0.125)/(2+abs(cos(3.5)))";

// About 2,000 characters with 100 occurrences of x: a long function as a user pastes one.
inline std::string long_function() {
    std::string text;
    for (int k = 0; k < 100; ++k) {
        text += k % 2 == 0 ? "sin(x/" : "cos(x/";
        text += std::to_string(k % 9 + 1) + "+0.25)*0.375";
        text += k % 3 == 0 ? "-" : "+";
    }
    return text + "1";
}
inline const std::string kLongText = long_function();
inline const char* const kLong = kLongText.c_str();

inline double point(int i) {
    return -10.0 + i * (20.0 / (kPoints - 1));
}

inline const std::vector<double>& plot_points() {
    static const std::vector<double> points = [] {
        std::vector<double> x(kPoints);
        for (int i = 0; i < kPoints; ++i) x[i] = point(i);
        return x;
    }();
    return points;
}

inline void per_point_counter(benchmark::State& state) {
    state.counters["per_point"] = benchmark::Counter(
        kPoints, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace schnittpunkt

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
    SCHNITTPUNKT_BENCH_ONE(function, L, kLarge);  \
    SCHNITTPUNKT_BENCH_ONE(function, 2000, kLong)
