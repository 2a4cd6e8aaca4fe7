#include "roots/sign_change.h"

#include <cmath>
#include <cstdint>

#include "roots/find_root.h"
#include "roots/search_tolerances.h"

namespace schnittpunkt {
namespace {

constexpr double kEpsilon = 2.220446049250313e-16;
// The far probes stand this many near offsets from the estimate, and a continuous crossing
// must be at least kGrowth times larger there than next to the estimate.
constexpr double kFarFactor = 64.0;
constexpr double kGrowth = 8.0;

bool negative(double y) {
    return y < 0.0;
}

// Twice the distance within which the root finder's final bracket lies around its estimate.
double near_offset(double r) {
    return 4.0 * (0.5 * kEpsilon + 2.0 * kEpsilon * std::fabs(r));
}

// A steep root never gets below the absolute tolerance at any double. It is still a root where
// the difference changes sign across the estimate and grows away from it about linearly; at a
// jump it stays as large further out, and at a pole it shrinks.
bool crosses_continuously(Difference& difference, double r) {
    const double t = near_offset(r);
    const Sample before = difference.at(r - t);
    const Sample after = difference.at(r + t);
    if (!before.defined || !after.defined) return false;
    if (before.y != 0.0 && after.y != 0.0 && negative(before.y) == negative(after.y)) {
        return false;
    }
    const double near = std::fmax(std::fabs(before.y), std::fabs(after.y));
    for (const double far_x : {r - kFarFactor * t, r + kFarFactor * t}) {
        const Sample far = difference.at(far_x);
        if (!far.defined || !(std::fabs(far.y) >= kGrowth * near)) return false;
    }
    return true;
}

}  // namespace

bool is_sign_change(const Sample& a, const Sample& b) {
    return a.defined && b.defined && a.y != 0.0 && b.y != 0.0 && negative(a.y) != negative(b.y);
}

std::optional<double> refine_sign_change(Difference& difference, const Sample& a, const Sample& b) {
    double estimate = a.x;
    double previous = b.x;
    double f_root = 0.0;
    int32_t iterations = kRootIterationLimit;
    auto value = [&difference](double x) { return difference.value(x); };
    const RootStatus status =
        find_root(value, estimate, previous, f_root, &iterations, kResidualTolerance);
    if (status != RootConverged && status != RootLargeResidual && status != RootFailed) {
        return std::nullopt;
    }
    if (!difference.at(estimate).defined) return std::nullopt;
    const bool small = status == RootConverged && kResidualTolerance > std::fabs(f_root);
    if (small || crosses_continuously(difference, estimate)) return estimate;
    return std::nullopt;
}

}  // namespace schnittpunkt
