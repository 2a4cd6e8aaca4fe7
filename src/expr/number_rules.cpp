#include "expr/number_rules.h"

namespace schnittpunkt::detail {

// In a file of its own, so that no caller's constant 2.0 reaches pow (without link-time
// optimization nothing crosses a file).
double library_power(double x, double y) {
    return std::pow(x, y);
}

}  // namespace schnittpunkt::detail
