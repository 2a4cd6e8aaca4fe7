// A function text run over enclosures: the balls hold the exact values (closed forms to 30
// digits), constants keep every Taylor term of x, and the double program's value lies in them.
#include "roots/enclosure_of_text.h"

#include <arb.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "functions/compiled_function.h"

namespace schnittpunkt {
namespace {

Enclosure x_over(double lo, double hi, int terms) {
    arf_t a, b;
    arf_init(a);
    arf_init(b);
    arf_set_d(a, lo);
    arf_set_d(b, hi);
    Enclosure x = Enclosure::variable(a, b, {64, terms});
    arf_clear(b);
    arf_clear(a);
    return x;
}

// Whether the ball overlaps the decimal, read to a unit of its 30th digit.
bool holds(const arb_struct* ball, const std::string& decimal) {
    arb_t v;
    arb_init(v);
    arb_set_str(v, (decimal + " +/- 1e-29").c_str(), 256);
    const bool inside = arb_overlaps(ball, v);
    arb_clear(v);
    return inside;
}

struct ExactCase {
    const char* text;
    double x;
    int term;  // the Taylor term checked: f^(k)(x) / k!
    const char* exact;
};

class EnclosureOfText : public testing::TestWithParam<ExactCase> {};

TEST_P(EnclosureOfText, HoldsTheExactValueTightly) {
    const ExactCase& c = GetParam();
    const Enclosure y = enclosure_of_text(c.text)(x_over(c.x, c.x, Enclosure::kMaxTerms));
    ASSERT_EQ(y.definedness(), Definedness::Defined);
    ASSERT_GT(y.terms(), c.term);
    EXPECT_TRUE(holds(y.term(c.term), c.exact)) << arb_get_str(y.term(c.term), 30, 0);
    EXPECT_LT(mag_get_d(arb_radref(y.term(c.term))), 1e-15);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnclosureOfText,
    testing::Values(ExactCase{"x^2-2", 1.5, 0, "0.25"},
                    ExactCase{"sin(x)", 0.5, 0, "0.479425538604203000273287935215571"},
                    ExactCase{"sqrt(x)", 2.0, 0, "1.414213562373095048801688724209698"},
                    ExactCase{"exp(x)+x/3", 1.0, 0, "3.051615161792378568693620804685996"},
                    ExactCase{"abs(x)-max(x,2)", -3.0, 0, "1"},
                    // upper case reads as the lower-case text
                    ExactCase{"X^3", 2.0, 0, "8"},
                    // a constant factor keeps the derivatives: 2*(3x^2) and 2*(6x)/2 at 2
                    ExactCase{"2*x^3", 2.0, 1, "24"}, ExactCase{"2*x^3", 2.0, 2, "12"},
                    ExactCase{"(x)e1+ln(x)", 1.0, 1, "11"}, ExactCase{"-(x^2)", 3.0, 2, "-1"}));

TEST(EnclosureOfTextUndefined, WhereTheDoublesRecordACode) {
    for (const char* text : {"sqrt(x)", "ln(x-2)", "sin(x,2)", "foo(x)"}) {
        const Enclosure y = enclosure_of_text(text)(x_over(-1.0, -1.0, 1));
        EXPECT_EQ(y.definedness(), Definedness::Undefined) << text;
        EXPECT_FALSE(y.excludes_zero()) << text;
    }
}

TEST(EnclosureOfTextDoubles, TheDoubleValueLiesInTheRangeEnclosure) {
    const char* const texts[] = {"x^2-2*x",
                                 "sin(3*x)/x",
                                 "sqrt(x)+cbrt(x-1)",
                                 "tan(x)-x^x",
                                 "floor(4*x)+abs(x-0.5)",
                                 "pow(x,1.5)*exp(-x)"};
    for (const char* text : texts) {
        const Enclosure y = enclosure_of_text(text)(x_over(0.3, 0.7, 1));
        CompiledFunction doubles("x", text);
        for (double x = 0.3; x <= 0.7; x += 0.05) {
            const double value = doubles.value_at(x);
            // the double is rounded: within a few of its units of the exact ball
            arb_t near;
            arb_init(near);
            arb_set_d(near, value);
            mag_set_d(arb_radref(near), 8 * std::ldexp(std::abs(value), -52));
            EXPECT_TRUE(arb_overlaps(y.value(), near)) << text << " at " << x;
            arb_clear(near);
        }
    }
}

}  // namespace
}  // namespace schnittpunkt
