/*
 * Applies the binary operators to complex balls. complex_binary does the four arithmetic
 * operations directly and sends powers and comparisons to their own helpers, because these can
 * have branch cuts or steps. Each result carries the higher own precision of its operands, and a
 * ball on which the operation has no single analytic value comes back non-finite.
 */
#include "enclosure/complex_ball_rules.h"

#include <algorithm>

namespace schnittpunkt {
namespace {

constexpr int kAnalytic = 1;

// Takes own_precision() and not precision(), so that a result of two constants still counts as a
// constant with precision 0.
ComplexBall result_of(const ComplexBall& a, const ComplexBall& b) {
    ComplexBall r;
    r.set_precision(std::max(a.own_precision(), b.own_precision()));
    return r;
}

// base^n for an exact whole n: one branch everywhere, a pole at 0 for n < 0.
bool whole_power(ComplexBall& r, const ComplexBall& base, const ComplexBall& exponent) {
    // Only an exact whole number qualifies, so the conversion of its midpoint below loses nothing.
    // Such a power needs no logarithm and hence has no cut: a base around -2 with exponent 3 stays
    // finite.
    if (!acb_is_int(exponent.get())) return false;
    fmpz_t n;
    fmpz_init(n);
    arf_get_fmpz(n, arb_midref(acb_realref(exponent.get())), ARF_RND_DOWN);
    if (fmpz_sgn(n) < 0 && acb_contains_zero(base.get())) {
        acb_indeterminate(r.get());
    } else {
        acb_pow_fmpz(r.get(), base.get(), n, r.precision());
    }
    fmpz_clear(n);
    return true;
}

ComplexBall power(const ComplexBall& base, const ComplexBall& exponent) {
    ComplexBall r = result_of(base, exponent);
    // The general power goes through the logarithm of the base, so with the analytic flag a base
    // that meets the cut along the negative real axis gives a non-finite ball.
    if (!whole_power(r, base, exponent))
        acb_pow_analytic(r.get(), base.get(), exponent.get(), kAnalytic, r.precision());
    return r;
}

// A comparison is constant where the difference keeps its sign, and steps where it is 0.
ComplexBall comparison(Operator op, const ComplexBall& a, const ComplexBall& b) {
    ComplexBall r = result_of(a, b);
    acb_sub(r.get(), a.get(), b.get(), r.precision());
    const arb_struct* d = acb_realref(r.get());
    const bool negative = arb_is_negative(d);
    const bool positive = arb_is_positive(d);
    // Neither sign is certain, so the ball may hold a step. For x < 3, a real part in [1, 2] gives
    // a difference in [-2, -1] and the result 1, while [2, 4] ends here.
    if (!negative && !positive) {
        acb_indeterminate(r.get());
        return r;
    }
    bool holds = false;
    switch (op) {
        case Operator::Less:
        case Operator::LessEqual:
            holds = negative;
            break;
        case Operator::Greater:
        case Operator::GreaterEqual:
            holds = positive;
            break;
        case Operator::NotEqual:
            holds = true;
            break;
        // Both sides certainly differ at this point, so an equality is false and holds keeps its
        // initial value.
        default:
            break;
    }
    acb_set_si(r.get(), holds ? 1 : 0);
    return r;
}

}  // namespace

ComplexBall complex_binary(Operator op, const ComplexBall& a, const ComplexBall& b) {
    ComplexBall r = result_of(a, b);
    switch (op) {
        case Operator::Add:
            acb_add(r.get(), a.get(), b.get(), r.precision());
            return r;
        case Operator::Subtract:
            acb_sub(r.get(), a.get(), b.get(), r.precision());
            return r;
        case Operator::Multiply:
            acb_mul(r.get(), a.get(), b.get(), r.precision());
            return r;
        case Operator::Divide:
            // A divisor ball that contains 0 makes acb_div return a non-finite ball, so a pole
            // needs no test here.
            acb_div(r.get(), a.get(), b.get(), r.precision());
            return r;
        case Operator::Power:
            return power(a, b);
        default:
            return comparison(op, a, b);
    }
}

}  // namespace schnittpunkt
