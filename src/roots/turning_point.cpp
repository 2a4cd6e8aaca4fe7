#include "roots/turning_point.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "roots/search_tolerances.h"
#include "roots/sign_change.h"

namespace schnittpunkt {
namespace {

constexpr int kMaxSteps = 64;
constexpr double kGoldenSection = 0.3819660112501051;  // (3 - sqrt(5)) / 2
// A touching zero's value must be this small against the values on both sides of the turn.
constexpr double kTouchRatio = 1.0 / 1048576.0;

// The distance from the axis on the side of the run; no value counts as infinitely far.
double height(const Sample& s, double side) {
    return s.defined ? side * s.y : std::numeric_limits<double>::infinity();
}

void list_if_root(Difference& difference, const Sample& a, const Sample& b, ZeroSink& zeros) {
    if (const auto root = refine_sign_change(difference, a, b)) zeros.add_zero(*root);
}

}  // namespace

void resolve_turn(Difference& difference, const Sample& left, const Sample& low,
                  const Sample& right, ZeroSink& zeros) {
    const double side = low.y > 0.0 ? 1.0 : -1.0;
    const double outer = std::min(height(left, side), height(right, side));
    if (!(outer >= kResidualTolerance)) return;

    // Golden-section search for the lowest point, stopped by a point on or across the axis.
    Sample a = left;
    Sample b = low;
    Sample c = right;
    for (int step = 0; step < kMaxSteps; ++step) {
        const bool toward_c = std::fabs(c.x - b.x) > std::fabs(b.x - a.x);
        const double x =
            toward_c ? b.x + kGoldenSection * (c.x - b.x) : b.x - kGoldenSection * (b.x - a.x);
        if (x == a.x || x == b.x || x == c.x) break;
        const Sample p = difference.at(x);
        if (p.defined && p.y == 0.0) {
            zeros.add_zero(p.x);
            return;
        }
        if (p.defined && side * p.y < 0.0) {
            list_if_root(difference, left, p, zeros);
            list_if_root(difference, p, right, zeros);
            return;
        }
        const bool lower = height(p, side) < height(b, side);
        if (lower) {
            (toward_c ? a : c) = b;
            b = p;
        } else {
            (toward_c ? c : a) = p;
        }
    }
    const double lowest = height(b, side);
    if (b.defined && kResidualTolerance > lowest && lowest <= kTouchRatio * outer) {
        zeros.add_zero(b.x);
    }
}

}  // namespace schnittpunkt
