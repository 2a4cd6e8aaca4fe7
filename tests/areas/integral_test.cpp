/*
 * Checks signed integrals, given as expression text and two bounds, by the kind and the exact text
 * of the result.
 */
#include "areas/integral.h"

#include <gtest/gtest.h>

namespace schnittpunkt {
namespace {

struct IntegralCase {
    const char* d;
    double a;
    double b;
    const char* text;
};

TEST(SignedIntegral, ClosedForms) {
    // Swapped bounds flip the sign. For the steps, floor(x) sums to -2-1+0+1 = -2 over -2..2, and
    // the constant takes off another 2, giving -4.
    const IntegralCase cases[] = {
        {"x", -1, 2, "1.5"},
        {"x", 2, -1, "-1.5"},
        {"sin(x)", -3, 3, "0"},
        {"floor(x)-0.5", -2, 2, "-4"},
        {"1/x^2", 1, 3, "0.6666666667"},
        {"abs(x)", -1, 1, "1"},
        {"x^3", 0, 0, "0"},
    };
    for (const IntegralCase& c : cases) {
        const SignedIntegral found = signed_integral(c.d, c.a, c.b, {});
        EXPECT_EQ(found.kind, AreaRow::Kind::Value) << c.d;
        EXPECT_EQ(found.text, c.text) << c.d << " from " << c.a << " to " << c.b;
    }
}

TEST(SignedIntegral, APoleIsRefused) {
    const SignedIntegral found = signed_integral("1/(x-1)", 0, 3, {});
    EXPECT_EQ(found.kind, AreaRow::Kind::Refused);
}

}  // namespace
}  // namespace schnittpunkt
