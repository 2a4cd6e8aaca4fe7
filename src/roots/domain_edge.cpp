/*
 * Bisects between a point with a value and one without; inside only ever moves to a defined probe.
 */
#include "roots/domain_edge.h"

#include <numeric>

namespace schnittpunkt {
namespace {

constexpr int kMaxHalvings = 60;

}  // namespace

Sample narrow_to_domain_edge(Difference& difference, const Sample& defined, double undefined_x) {
    Sample inside = defined;
    double outside = undefined_x;
    for (int i = 0; i < kMaxHalvings; ++i) {
        const double middle = std::midpoint(inside.x, outside);
        // Between neighbouring doubles the midpoint rounds to one of them, so further halving
        // gains nothing.
        if (middle == inside.x || middle == outside) break;
        const Sample probe = difference.at(middle);
        if (probe.defined) {
            inside = probe;
        } else {
            outside = middle;
        }
    }
    return inside;
}

}  // namespace schnittpunkt
