#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "functions/compiled_function.h"

namespace schnittpunkt {

// One point of the difference: defined when the engine reports no error and a finite value.
struct Sample {
    double x = 0.0;
    double y = 0.0;
    bool defined = false;
};

// The difference of the two functions, a held function evaluated point by point for the
// search. The last few points are kept, so checking the root finder's final estimate costs no
// second evaluation.
class Difference {
  public:
    explicit Difference(CompiledFunction& function) : function_(function) {}

    Sample at(double x);
    // The samples at many x at once (as many as x has, at most kAtOnce): each as at gives it.
    static constexpr std::size_t kAtOnce = 192;
    void at_many(std::span<const double> x, std::span<Sample> samples);
    // How many at once keep a cancel seen as soon as point by point: fewer for a long function.
    std::size_t good_at_once() const;
    // As value_at: the value, or 0 where the engine reports an error (the root finder's view).
    double value(double x);
    int64_t evaluations() const { return evaluations_; }

  private:
    struct Point {
        double x;
        double y;
        int32_t error;
    };
    const Point& evaluate(double x);

    CompiledFunction& function_;
    std::array<Point, 4> recent_{};
    std::size_t filled_ = 0;
    std::size_t next_ = 0;
    int64_t evaluations_ = 0;
    std::array<CompiledFunction::Point, kAtOnce> points_{};
};

}  // namespace schnittpunkt
