/*
 * Shrinks an enclosure of a single zero until both ends round to the same text. Each pass halves
 * the interval by the sign of D at the midpoint, tries a Newton step to narrow it faster, then
 * tests a rounding boundary still inside. Where a ball is too wide to show a sign, the precision
 * doubles, up to the highest.
 */
#include "roots/zero_refinement.h"

#include "enclosure/owned_values.h"
#include "roots/ten_decimals.h"

namespace schnittpunkt {
namespace {

constexpr int kMostSteps = 400;

// The ball must exclude 0, since whatever is not positive counts as negative.
int sign_of(const arb_struct* v) {
    return arb_is_positive(v) ? 1 : -1;
}

// Narrows [lo, hi] to where the ball `around` may hold the zero.
void intersect(Dyadic& lo, Dyadic& hi, arb_struct* around, long precision) {
    Dyadic a, b;
    arb_get_interval_arf(a.get(), b.get(), around, precision);
    // The strict comparisons ignore a ball end outside the interval and keep lo below hi.
    if (lo < a && a < hi) lo = a;
    if (lo < b && b < hi) hi = b;
}

// One Newton step from the midpoint m of [lo, hi]: m - D(m) / D'([lo, hi]).
void newton_step(CountedFunction& d, const Enclosure& at_m, const Dyadic& m, Dyadic& lo, Dyadic& hi,
                 long precision) {
    // The slope is taken over all of [lo, hi], which still contains m, so by the mean value
    // theorem the resulting ball holds the zero. A slope that may be 0 bounds nothing, and the
    // interval stays as it is.
    const Enclosure slope = d.over(lo, hi, precision, 2);
    if (slope.definedness() != Definedness::Defined || !arb_is_finite(slope.term(1)) ||
        arb_contains_zero(slope.term(1))) {
        return;
    }
    Ball step;
    arb_div(step.get(), at_m.value(), slope.term(1), precision);
    Ball next;
    arb_set_arf(next.get(), m.get());
    arb_sub(next.get(), next.get(), step.get(), precision);
    intersect(lo, hi, next.get(), precision);
}

// Which side of the open rounding boundary holds the zero; false when D there still holds 0.
bool settle_boundary(CountedFunction& d, Dyadic& lo, Dyadic& hi, int sign_lo, long precision) {
    Ball boundary;
    if (!open_boundary(boundary.get(), lo, hi, precision)) return true;
    const Enclosure at_b = d.over_ball(boundary.get(), precision, 1);
    if (!at_b.excludes_zero()) return false;
    Dyadic a, b;
    arb_get_interval_arf(a.get(), b.get(), boundary.get(), precision);
    // D has one sign on the whole boundary ball, so the cut goes to its far end: the zero lies
    // above b or below a.
    if (sign_of(at_b.value()) == sign_lo) {
        if (lo < b) lo = b;
    } else if (a < hi) {
        hi = a;
    }
    return true;
}

}  // namespace

std::optional<ProvenZero> refine_zero(CountedFunction& d, Dyadic lo, Dyadic hi, int sign_lo,
                                      long precision) {
    for (int step = 0; step < kMostSteps; ++step) {
        if (std::optional<std::string> text = certain_ten_decimals(lo, hi)) {
            return ProvenZero{*text, lo, hi};
        }
        if (d.stopped()) return std::nullopt;
        const Dyadic m = midpoint(lo, hi);
        const Enclosure at_m = d.at(m, precision, 1);
        if (arb_is_zero(at_m.value()) && at_m.definedness() == Definedness::Defined) {
            return ProvenZero{*certain_ten_decimals(m, m), m, m};
        }
        if (at_m.excludes_zero()) {
            (sign_of(at_m.value()) == sign_lo ? lo : hi) = m;
        } else if (precision < Enclosure::kMaxPrecision) {
            // The next pass takes the same midpoint again, with lo and hi unchanged.
            precision *= 2;
            continue;
        }
        newton_step(d, at_m, m, lo, hi, precision);
        if (certain_ten_decimals(lo, hi)) continue;
        if (!settle_boundary(d, lo, hi, sign_lo, precision)) {
            if (precision < Enclosure::kMaxPrecision) {
                precision *= 2;
            } else {
                return ProvenZero{boundary_text(lo, hi), lo, hi};
            }
        }
    }
    return ProvenZero{boundary_text(lo, hi), lo, hi};
}

}  // namespace schnittpunkt
