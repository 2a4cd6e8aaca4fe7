/*
 * Evaluates the held function and counts the evaluations. Single points go through a ring of four
 * recent results, and a hit there is not counted; at_many bypasses the ring, neither reading nor
 * filling it.
 */
#include "roots/difference.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace schnittpunkt {
namespace {

// Bit equality, so that a NaN x and the two zeros are told apart like any other point.
bool same_point(double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

}  // namespace

const Difference::Point& Difference::evaluate(double x) {
    for (std::size_t i = 0; i < filled_; ++i) {
        if (same_point(recent_[i].x, x)) return recent_[i];
    }
    // Once the ring is full, next_ is its oldest entry. The returned reference holds only until
    // its slot is overwritten.
    Point& p = recent_[next_];
    next_ = (next_ + 1) % recent_.size();
    if (filled_ < recent_.size()) ++filled_;
    const CompiledFunction::Point point = function_.evaluate(x);
    p = Point{x, point.value, point.code};
    ++evaluations_;
    return p;
}

Sample Difference::at(double x) {
    const Point& p = evaluate(x);
    return Sample{x, p.y, p.error == 0 && std::isfinite(p.y)};
}

void Difference::at_many(std::span<const double> x, std::span<Sample> samples) {
    const std::span<CompiledFunction::Point> points(points_.data(), x.size());
    function_.evaluate_many(x, points);
    evaluations_ += static_cast<int64_t>(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        samples[i] =
            Sample{x[i], points[i].value, points[i].code == 0 && std::isfinite(points[i].value)};
    }
}

std::size_t Difference::good_at_once() const {
    constexpr std::size_t kCharactersAtOnce = std::size_t{1} << 20;
    // The 1 keeps an empty expression from dividing by zero. 16383 characters give 2^20 / 16384 =
    // 64 points, short texts the full kAtOnce.
    return std::clamp<std::size_t>(kCharactersAtOnce / (function_.expression().size() + 1), 1,
                                   kAtOnce);
}

double Difference::value(double x) {
    const Point& p = evaluate(x);
    // Unlike at, this passes on an infinite or NaN value that comes without an error.
    return p.error == 0 ? p.y : 0.0;
}

}  // namespace schnittpunkt
