#include "derivative/slope_operators.h"

namespace schnittpunkt {

double power_slope(const SlopeNumber& base, const SlopeNumber& exponent, double value) {
    if (exponent.slope() == 0) {
        if (base.slope() == 0 || exponent.value() == 0) return 0.0;
        // u^(c-1) from the value where u is not 0, which saves a second power.
        const double below = base.value() != 0 ? value / base.value()
                                               : std::pow(base.value(), exponent.value() - 1.0);
        const double slope = exponent.value() * below * base.slope();
        return std::isfinite(slope) ? slope : kNoSlope;
    }
    if (!(base.value() > 0)) return kNoSlope;
    return value * (exponent.slope() * std::log(base.value()) +
                    exponent.value() * base.slope() / base.value());
}

}  // namespace schnittpunkt
