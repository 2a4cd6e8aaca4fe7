/*
 * Checks derivative_enclosure on functions whose derivatives are known. For x^3 and sin(x) the
 * Taylor terms of the derived function are compared at a single point, and for floor(x) the result
 * over short and long intervals around a jump is tested for being undefined.
 */
#include "analysis/derivative_enclosure.h"

#include <gtest/gtest.h>

#include <cmath>

#include "enclosure/enclosure_arithmetic.h"
#include "enclosure/enclosure_elementary.h"
#include "enclosure/enclosure_steps.h"

namespace schnittpunkt {
namespace {

// Containment is tested without a tolerance: v is stored exactly as a ball of radius zero. A wide
// ball passes as well, so this proves correctness, not tightness.
bool holds(const arb_struct* ball, double v) {
    arb_t exact;
    arb_init(exact);
    arb_set_d(exact, v);
    const bool inside = arb_contains(ball, exact);
    arb_clear(exact);
    return inside;
}

// Both ends of the variable are the same point, so g is evaluated at x alone, with the given
// number of Taylor terms.
Enclosure at(const EnclosureFunction& g, double x, int terms) {
    const Dyadic p(x);
    return g(Enclosure::variable(p.get(), p.get(), {64, terms}));
}

// The series of f' and f'' from f's: each term against the closed form of the derivative.
TEST(DerivativeEnclosure, ShiftsTheTaylorTerms) {
    const EnclosureFunction cube = [](const Enclosure& x) { return x ^ 3.0; };
    // Term k of g = 3x^2 is its k-th derivative over k!; at x = 2 that gives 12, 12 and 6/2 = 3.
    const Enclosure slope = at(derivative_enclosure(cube, 1), 2, 3);
    ASSERT_EQ(slope.terms(), 3);
    EXPECT_TRUE(holds(slope.term(0), 12));  // 3 x^2
    EXPECT_TRUE(holds(slope.term(1), 12));  // 6 x
    EXPECT_TRUE(holds(slope.term(2), 3));   // 6 / 2!
    const Enclosure curvature = at(derivative_enclosure(cube, 2), 2, 2);
    EXPECT_TRUE(holds(curvature.term(0), 12));  // 6 x
    EXPECT_TRUE(holds(curvature.term(1), 6));

    const EnclosureFunction sine = [](const Enclosure& x) { return sin(x); };
    const Enclosure s1 = at(derivative_enclosure(sine, 1), 1, 2);
    const Enclosure s2 = at(derivative_enclosure(sine, 2), 1, 1);
    EXPECT_NEAR(arf_get_d(arb_midref(s1.value()), ARF_RND_NEAR), std::cos(1.0), 1e-15);
    EXPECT_NEAR(arf_get_d(arb_midref(s1.term(1)), ARF_RND_NEAR), -std::sin(1.0), 1e-15);
    EXPECT_NEAR(arf_get_d(arb_midref(s2.value()), ARF_RND_NEAR), -std::sin(1.0), 1e-15);
}

TEST(DerivativeEnclosure, NoValueWithinTheGivenWidthOfAJump) {
    const EnclosureFunction steps = [](const Enclosure& x) { return floor(x); };
    const EnclosureFunction slope = derivative_enclosure(steps, 1, 1e-6);
    const Dyadic lo(1.0 - 1e-9), hi(1.0 + 1e-9), far_lo(0.5), far_hi(1.5);
    // 1 -+ 1e-9 lies within 1e-6 of the jump at 1, so no slope is given. The interval 0.5..1.5
    // holds the same jump but is far wider than 1e-6, and there the answer must not be Undefined.
    EXPECT_EQ(slope(Enclosure::variable(lo.get(), hi.get(), {64, 1})).definedness(),
              Definedness::Undefined);
    EXPECT_NE(slope(Enclosure::variable(far_lo.get(), far_hi.get(), {64, 1})).definedness(),
              Definedness::Undefined);
}

}  // namespace
}  // namespace schnittpunkt
