#include "roots/difference.h"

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

double Difference::value(double x) {
    const Point& p = evaluate(x);
    return p.error == 0 ? p.y : 0.0;
}

}  // namespace schnittpunkt
