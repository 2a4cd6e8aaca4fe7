/*
 * Checks what an enclosure reports about a function over a range of x: whether it has a value
 * there, whether it is continuous, and which values and slopes the result covers. The table of
 * domain cases runs each function on one range and compares the two reported properties. The later
 * tests look at the balls themselves, for ranges that contain kinks, steps and an edge of the
 * domain, and at comparisons of single points.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "enclosure/enclosure_arithmetic.h"
#include "enclosure/enclosure_elementary.h"
#include "enclosure/enclosure_kinks.h"
#include "enclosure/enclosure_steps.h"
#include "enclosure_case.h"

namespace schnittpunkt {
namespace {

using Rule = std::function<Enclosure(const Enclosure&)>;

struct DomainCase {
    const char* name;
    Rule f;
    double lo;
    double hi;
    // Defined means a value over the whole range, Undefined none anywhere, Undecided a mixture or
    // a range too wide to tell: sqrt is Undefined over -2..-1, Undecided over -1..1 and Defined
    // over 0..1.
    Definedness definedness;
    // Independent of the state above: sqrt over -1..1 is undecided yet continuous where it has
    // values, while floor over 0.5..1.5 is defined and jumps at 1.
    bool continuous;
};

// Has to stay in the namespace of DomainCase for GoogleTest to find it.
void PrintTo(const DomainCase& c, std::ostream* os) {
    *os << c.name << " over " << c.lo << ".." << c.hi;
}

class Domains : public testing::TestWithParam<DomainCase> {};

TEST_P(Domains, FollowTheRealDomain) {
    const DomainCase& c = GetParam();
    // Two terms are requested, so the rules also run their derivative part while the domain is
    // judged.
    const Enclosure r = c.f(x_over(c.lo, c.hi, {64, 2}));
    EXPECT_EQ(r.definedness(), c.definedness);
    // Continuity means nothing for a function without values, so the last column of an Undefined
    // case is not compared.
    if (r.definedness() != Definedness::Undefined) {
        EXPECT_EQ(r.continuous(), c.continuous);
    }
}

// Takes over the format of the other operand, so both sides of a two-argument rule have the same
// precision and number of terms.
Enclosure constant(double v, const Enclosure& like) {
    return Enclosure(v, like.format());
}

constexpr auto kDefined = Definedness::Defined;
constexpr auto kUndecided = Definedness::Undecided;
constexpr auto kUndefined = Definedness::Undefined;

// The operator and the function pow differ on purpose in two pairs of cases: 0 to the 0, and a
// negative base with the exponent 2147483648, which is 2^31 and beyond a signed 32-bit integer.
// Each is Undefined for the operator and Defined for pow. Ends of a range count as part of it:
// ceil over 1..1.5 jumps, being 1 at 1 and 2 just after, while floor is 1 throughout. A comparison
// jumps only if the other side is reached, so x = 5 over 0..2 is continuous.
const DomainCase kDomains[] = {
    {"sqrt_below", [](const Enclosure& x) { return sqrt(x); }, -2, -1, kUndefined, true},
    {"sqrt_across_its_edge", [](const Enclosure& x) { return sqrt(x); }, -1, 1, kUndecided, true},
    {"sqrt_from_its_edge", [](const Enclosure& x) { return sqrt(x); }, 0, 1, kDefined, true},
    {"ln_below", [](const Enclosure& x) { return ln(x); }, -1, 0, kUndefined, true},
    {"ln_across", [](const Enclosure& x) { return ln(x); }, -1, 1, kUndecided, true},
    {"log_base_across_one", [](const Enclosure& x) { return log(constant(8, x), x); }, 0.5, 2,
     kUndecided, false},
    {"log_base_one", [](const Enclosure& x) { return log(x, constant(1, x)); }, 1, 2, kUndefined,
     true},
    {"asin_outside", [](const Enclosure& x) { return asin(x); }, 1.5, 2, kUndefined, true},
    {"asin_across", [](const Enclosure& x) { return asin(x); }, 0.5, 1.5, kUndecided, true},
    {"acos_to_its_edge", [](const Enclosure& x) { return acos(x); }, 0.5, 1, kDefined, true},
    {"divisor_across_zero", [](const Enclosure& x) { return 1.0 / x; }, -1, 1, kUndecided, false},
    {"divisor_zero", [](const Enclosure& x) { return 1.0 / x; }, 0, 0, kUndefined, false},
    {"tan_pole", [](const Enclosure& x) { return tan(x); }, 1.5, 1.6, kUndecided, false},
    {"tan_off_poles", [](const Enclosure& x) { return tan(x); }, 1.5, 1.55, kDefined, true},
    {"floor_jump", [](const Enclosure& x) { return floor(x); }, 0.5, 1.5, kDefined, false},
    {"floor_constant", [](const Enclosure& x) { return floor(x); }, 1, 1.5, kDefined, true},
    {"ceil_jump_at_the_end", [](const Enclosure& x) { return ceil(x); }, 1, 1.5, kDefined, false},
    {"round_jump", [](const Enclosure& x) { return round(x); }, 0.4, 0.6, kDefined, false},
    {"int_jump", [](const Enclosure& x) { return integer_part(x); }, -1.5, -0.5, kDefined, false},
    {"int_flat_around_zero", [](const Enclosure& x) { return integer_part(x); }, -0.5, 0.5,
     kDefined, true},
    {"sign_jump", [](const Enclosure& x) { return sign(x); }, -1, 1, kDefined, false},
    {"less_jump", [](const Enclosure& x) { return less(x, constant(1, x)); }, 0, 2, kDefined,
     false},
    {"equal_nowhere", [](const Enclosure& x) { return equal(x, constant(5, x)); }, 0, 2, kDefined,
     true},
    {"abs_kink", [](const Enclosure& x) { return abs(x); }, -1, 1, kDefined, true},
    {"negative_base_fraction", [](const Enclosure& x) { return x ^ 0.5; }, -2, -1, kUndefined,
     true},
    {"base_across_zero_fraction", [](const Enclosure& x) { return x ^ 0.5; }, -1, 1, kUndecided,
     true},
    {"negative_base_whole", [](const Enclosure& x) { return x ^ 3.0; }, -2, -1, kDefined, true},
    {"negative_base_beyond_32_bits", [](const Enclosure& x) { return x ^ 2147483648.0; }, -2, -1,
     kUndefined, true},
    {"pow_negative_base_beyond_32_bits",
     [](const Enclosure& x) { return pow(x, constant(2147483648.0, x)); }, -2, -1, kDefined, true},
    {"negative_power_across_zero", [](const Enclosure& x) { return x ^ -2.0; }, -1, 1, kUndecided,
     false},
    {"zero_to_the_zero", [](const Enclosure& x) { return x ^ 0.0; }, 0, 0, kUndefined, true},
    {"pow_zero_to_the_zero", [](const Enclosure& x) { return pow(x, constant(0, x)); }, 0, 0,
     kDefined, true},
    {"zero_to_a_negative_power", [](const Enclosure& x) { return x ^ -1.0; }, 0, 0, kUndefined,
     true},
    {"x_to_the_x_negative", [](const Enclosure& x) { return x ^ x; }, -3, -2, kUndefined, true},
    {"sin_of_reciprocal", [](const Enclosure& x) { return sin(1.0 / x); }, -1, 1, kUndecided,
     false},
};
// Case names become test names and so must be unique, without spaces or punctuation other than
// underscores.
INSTANTIATE_TEST_SUITE_P(Rules, Domains, testing::ValuesIn(kDomains),
                         [](const auto& info) { return std::string(info.param.name); });

// The values over a range cover every value taken there, kinks and steps included.
TEST(RangeValues, CoverTheFunctionOverTheRange) {
    // The range is chosen to include the kink of abs at 0, several steps of floor, and a part
    // where sqrt has no value.
    const Enclosure x = x_over(-1, 2, {64, 2});
    const Enclosure a = abs(x);
    EXPECT_TRUE(holds(a.value(), "0") && holds(a.value(), "2"));
    // The slope is -1 left of the kink and 1 right of it, so the term has to hold both.
    EXPECT_TRUE(holds(a.term(1), "-1") && holds(a.term(1), "1"));
    const Enclosure f = floor(x);
    EXPECT_TRUE(holds(f.value(), "-1") && holds(f.value(), "2"));
    // The lines cross at 0.5, where the minimum reaches its top value 0.5; at both ends of the
    // range it is -1. Comparing only the ends would miss the crossing.
    const Enclosure lines[] = {x, 1.0 - x};
    const Enclosure m = min(lines);
    EXPECT_TRUE(holds(m.value(), "-1") && holds(m.value(), "0.5"));
    // Only the part from 0 to 2 has roots, so the values run from 0 to the root of 2. The negative
    // part must not widen the ball down to -0.5.
    const Enclosure root = sqrt(x);
    EXPECT_TRUE(holds(root.value(), "0") && holds(root.value(), "1.41421356237309504880"));
    EXPECT_FALSE(holds(root.value(), "-0.5"));
}

// At single points the comparisons are exact 1 or 0.
TEST(Comparisons, AreOneOrZeroAtPoints) {
    const Enclosure one(1.0, {}), two(2.0, {});
    // Containment alone would also accept a ball covering both 0 and 1, which is the answer for an
    // undecided comparison. The exactness check rules that out.
    EXPECT_TRUE(holds(less(one, two).value(), "1") && arb_is_exact(less(one, two).value()));
    EXPECT_TRUE(holds(greater(one, two).value(), "0"));
    // Equal arguments are the case that separates this comparison from the strict one.
    EXPECT_TRUE(holds(less_or_equal(one, one).value(), "1"));
    EXPECT_TRUE(holds(greater_or_equal(one, two).value(), "0"));
    EXPECT_TRUE(holds(equal(one, one).value(), "1"));
    EXPECT_TRUE(holds(not_equal(one, one).value(), "0"));
}

}  // namespace
}  // namespace schnittpunkt
