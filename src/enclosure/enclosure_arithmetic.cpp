/*
 * Implements the arithmetic operators on Taylor enclosures. Each one first builds a result that
 * carries the joined format and flags, returns early if there is no value anywhere, and only then
 * computes the terms. Division also has to sort out divisors that are or may be 0.
 */
#include "enclosure/enclosure_arithmetic.h"

#include "enclosure/power_rules.h"
#include "enclosure/series_rules.h"

namespace schnittpunkt {

Enclosure operator+(const Enclosure& a, const Enclosure& b) {
    Enclosure r = binary_result(a, b);
    if (r.definedness() == Definedness::Undefined) return no_value(r);
    // Taylor terms of a sum are the sums of the terms, so no mixed products arise.
    _arb_vec_add(r.series(), a.series(), b.series(), r.terms(), r.precision());
    return r;
}

Enclosure operator-(const Enclosure& a, const Enclosure& b) {
    Enclosure r = binary_result(a, b);
    if (r.definedness() == Definedness::Undefined) return no_value(r);
    _arb_vec_sub(r.series(), a.series(), b.series(), r.terms(), r.precision());
    return r;
}

Enclosure operator*(const Enclosure& a, const Enclosure& b) {
    Enclosure r = binary_result(a, b);
    if (r.definedness() == Definedness::Undefined) return no_value(r);
    multiply_series(r, a, b);
    return r;
}

Enclosure operator/(const Enclosure& a, const Enclosure& b) {
    Enclosure r = binary_result(a, b);
    // A divisor that is exactly 0 also contains 0, so this test must come before the one for a
    // pole: exactly 0 gives no value, [-1, 2] a pole, and [1, 2] reaches the series division,
    // which needs a leading term away from 0.
    if (r.definedness() == Definedness::Undefined || arb_is_zero(b.value())) return no_value(r);
    if (arb_contains_zero(b.value()) || !arb_is_finite(b.value())) return pole(r);
    _arb_poly_div_series(r.series(), a.series(), r.terms(), b.series(), r.terms(), r.terms(),
                         r.precision());
    return r;
}

Enclosure operator-(const Enclosure& a) {
    Enclosure r = unary_result(a);
    if (r.definedness() == Definedness::Undefined) return no_value(r);
    _arb_vec_neg(r.series(), a.series(), r.terms());
    return r;
}

Enclosure power_operator(const Enclosure& base, const Enclosure& exponent) {
    return power_with_rules(base, exponent, PowerRules::Operator);
}

}  // namespace schnittpunkt
