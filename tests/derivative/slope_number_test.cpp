/*
 * Checks the derivative that a SlopeNumber carries beside its value: x is seeded with
 * slope_variable, a function is applied to it, and the slope of the result is read. Two tables
 * feed one parameterized test, and a NaN in the slope column asks for a result without a
 * derivative instead of a number. Built-ins are reached by name through find_slope_builtin,
 * operators directly or by their text. The last test walks the slope table against the engine's
 * own function table, so a change to one has to be matched in the other.
 */
#include "derivative/slope_number.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "derivative/slope_builtins.h"
#include "expr/builtin_functions.h"

namespace schnittpunkt {
namespace {

constexpr double kPi = 3.141592653589793;
// NaN compares unequal even to itself, so this marker can only be recognised with isnan, as the
// test body does.
constexpr double kNoSlope = std::numeric_limits<double>::quiet_NaN();

// Goes through the table by name, so a case exercises the lookup as well as the rule. The vector
// keeps the arguments alive until the rule has returned.
SlopeNumber call(const char* name, std::initializer_list<SlopeNumber> arguments) {
    const std::vector<SlopeNumber> a(arguments);
    const SlopeBuiltin* row = find_slope_builtin(name);
    EXPECT_NE(row, nullptr) << name;
    return row->rule(a);
}

SlopeNumber one(const char* name, SlopeNumber u) {
    return call(name, {u});
}

struct SlopeCase {
    const char* name;
    std::function<SlopeNumber(SlopeNumber)> f;
    double x;
    double slope;  // the closed form of f'(x); NaN where f' has no value
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SlopeCase. It names the case and the point in a failure message.
void PrintTo(const SlopeCase& c, std::ostream* os) {
    *os << c.name << " at " << c.x;
}

class ClosedFormSlopes : public testing::TestWithParam<SlopeCase> {};

// The function runs once on the seeded variable, and the slope column decides which check applies.
// EXPECT_DOUBLE_EQ allows 4 units in the last place, so a closed form may round a little
// differently from the rule, but no more.
TEST_P(ClosedFormSlopes, MatchToRounding) {
    const SlopeCase& c = GetParam();
    const SlopeNumber r = c.f(slope_variable(c.x));
    if (std::isnan(c.slope)) {
        EXPECT_FALSE(has_slope(r)) << r.slope;
    } else {
        EXPECT_DOUBLE_EQ(r.slope, c.slope);
    }
}

// Lifts a literal into the arithmetic as something that does not vary with x, so it adds nothing
// to the slope: x + 3 - x * 2 has the slope 1 + 0 - 2 = -1.
SlopeNumber k(double v) {
    return slope_constant(v);
}

// Each built-in and operator at a point where it is smooth, against its derivative written out.
const SlopeCase kSmooth[] = {
    {"sum_difference", [](SlopeNumber x) { return x + k(3) - x * k(2); }, 1.5, -1},
    {"product", [](SlopeNumber x) { return x * x * x; }, 2, 12},
    {"quotient", [](SlopeNumber x) { return k(1) / x; }, 4, -1.0 / 16},
    {"power_operator", [](SlopeNumber x) { return power_operator(x, k(3)); }, -2, 12},
    {"power_of_x_to_x",
     [](SlopeNumber x) {
         // Both base and exponent vary, so both parts of the rule count: x^x * (ln x + 1) is 4 *
         // (ln 2 + 1) at 2.
         return call("pow", {x, x});
     },
     2, 4 * (std::log(2.0) + 1)},
    {"sqrt", [](SlopeNumber x) { return one("sqrt", x); }, 4, 0.25},
    {"ln", [](SlopeNumber x) { return one("ln", x); }, 5, 0.2},
    {"log_natural", [](SlopeNumber x) { return call("log", {x}); }, 5, 0.2},
    {"log_base_two",
     [](SlopeNumber x) {
         // The constant base only scales the slope: 1 / (x * ln 2) at 8.
         return call("log", {x, k(2)});
     },
     8, 1 / (8 * std::log(2.0))},
    {"exp_of_square", [](SlopeNumber x) { return one("exp", x * x); }, 0.5, std::exp(0.25)},
    {"sin", [](SlopeNumber x) { return one("sin", x); }, 1, std::cos(1.0)},
    {"cos", [](SlopeNumber x) { return one("cos", x); }, 1, -std::sin(1.0)},
    {"tan", [](SlopeNumber x) { return one("tan", x); }, 1, 1 / std::pow(std::cos(1.0), 2)},
    {"atan", [](SlopeNumber x) { return one("atan", x); }, 2, 0.2},
    {"asin", [](SlopeNumber x) { return one("asin", x); }, 0.5, 1 / std::sqrt(0.75)},
    {"acos", [](SlopeNumber x) { return one("acos", x); }, 0.5, -1 / std::sqrt(0.75)},
    {"sinh", [](SlopeNumber x) { return one("sinh", x); }, 1, std::cosh(1.0)},
    {"cosh", [](SlopeNumber x) { return one("cosh", x); }, 1, std::sinh(1.0)},
    {"tanh", [](SlopeNumber x) { return one("tanh", x); }, 1, 1 / std::pow(std::cosh(1.0), 2)},
    {"cbrt_negative", [](SlopeNumber x) { return one("cbrt", x); }, -8, 1.0 / 12},
    {"grad", [](SlopeNumber x) { return one("grad", x); }, 1, 180 / kPi},
    {"rad", [](SlopeNumber x) { return one("rad", x); }, 1, kPi / 180},
    {"abs_left", [](SlopeNumber x) { return one("abs", x); }, -2, -1},
    {"floor_between_steps", [](SlopeNumber x) { return one("floor", x); }, 1.5, 0},
    {"round_between_steps", [](SlopeNumber x) { return one("round", x); }, 2, 0},
    {"int_at_zero", [](SlopeNumber x) { return one("int", x); }, 0, 0},
    {"min_chooses",
     [](SlopeNumber x) {
         // At 0 the arguments are 0 and 2, so the first is taken and its slope 1 passes through.
         return call("min", {x, k(2) - x});
     },
     0, 1},
    {"max_of_three",
     [](SlopeNumber x) {
         // At 3 the arguments are 3, 1 and 9. The square wins, and the slope is its 2 * 3 = 6.
         return call("max", {x, k(1), x * x});
     },
     3, 6},
    {"sum_of_three",
     [](SlopeNumber x) {
         // Slopes add up: 1 + 2 * 3 + 0 = 7.
         return call("sum", {x, x * x, k(4)});
     },
     3, 7},
    {"comparison_off_its_step", [](SlopeNumber x) { return compare(">", x, k(1)); }, 2, 0},
    {"chain", [](SlopeNumber x) { return one("sin", x * x) * one("exp", -x); }, 0.7,
     (2 * 0.7 * std::cos(0.49) - std::sin(0.49)) * std::exp(-0.7)},
};
// The case name becomes part of the test name, so names within a table must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Smooth, ClosedFormSlopes, testing::ValuesIn(kSmooth),
                         [](const auto& info) { return std::string(info.param.name); });

// Where f is not differentiable, or has no value, f' has none.
const SlopeCase kNoDerivative[] = {
    {"abs_at_its_kink", [](SlopeNumber x) { return one("abs", x - k(1)); }, 1, kNoSlope},
    {"sqrt_at_zero", [](SlopeNumber x) { return one("sqrt", x); }, 0, kNoSlope},
    {"sqrt_below_zero", [](SlopeNumber x) { return one("sqrt", x); }, -1, kNoSlope},
    {"cbrt_at_zero", [](SlopeNumber x) { return one("cbrt", x); }, 0, kNoSlope},
    {"asin_at_one", [](SlopeNumber x) { return one("asin", x); }, 1, kNoSlope},
    {"floor_on_a_step", [](SlopeNumber x) { return one("floor", x); }, 2, kNoSlope},
    {"ceil_on_a_step", [](SlopeNumber x) { return one("ceil", x); }, -3, kNoSlope},
    {"round_on_a_half", [](SlopeNumber x) { return one("round", x); }, 2.5, kNoSlope},
    {"int_on_a_step", [](SlopeNumber x) { return one("int", x); }, -1, kNoSlope},
    {"sign_at_zero", [](SlopeNumber x) { return one("sign", x); }, 0, kNoSlope},
    {"comparison_on_its_step", [](SlopeNumber x) { return compare("<=", x, k(1)); }, 1, kNoSlope},
    {"min_at_a_tie",
     [](SlopeNumber x) {
         // At 1 both arguments are 1 but their slopes are 1 and -1, so the minimum has a corner
         // there.
         return call("min", {x, k(2) - x});
     },
     1, kNoSlope},
    {"division_by_zero", [](SlopeNumber x) { return k(1) / x; }, 0, kNoSlope},
    {"ln_of_zero", [](SlopeNumber x) { return one("ln", x); }, 0, kNoSlope},
    {"negative_base_fraction", [](SlopeNumber x) { return power_operator(x, k(0.5)); }, -1,
     kNoSlope},
    {"zero_to_the_zero", [](SlopeNumber x) { return power_operator(x, k(0)); }, 0, kNoSlope},
    {"pow_zero_to_the_zero",
     [](SlopeNumber x) {
         // The named function has the value 1 at 0 to the 0, so with a constant exponent its slope
         // is 0, while the operator in the case above has no slope. The 0 in the slope column
         // sends this case to the numeric comparison.
         return call("pow", {x, k(0)});
     },
     0, 0},
    {"square_root_power_at_zero", [](SlopeNumber x) { return power_operator(x, k(0.5)); }, 0,
     kNoSlope},
};
INSTANTIATE_TEST_SUITE_P(Kinks, ClosedFormSlopes, testing::ValuesIn(kNoDerivative),
                         [](const auto& info) { return std::string(info.param.name); });

// An argument that does not move cannot cross a kink or step, so the slope stays 0 where the same
// functions of x have none. In the comparison both sides equal 1 but move together with slope 1,
// so their difference stays 0 and the result does not jump.
TEST(SlopeNumber, ConstantArgumentsKeepASlopeOfZeroAtKinksAndSteps) {
    EXPECT_EQ(one("abs", k(0)).slope, 0.0);
    EXPECT_EQ(one("floor", k(2)).slope, 0.0);
    EXPECT_EQ(compare("=", slope_variable(1), slope_variable(1)).slope, 0.0);
}

// At 3 the square has the slope 2 * 3 = 6, and the colon divides like the slash, giving 1/2. A
// text that is no operator yields a NaN value.
TEST(SlopeNumber, OperatorsByTheirEngineText) {
    const SlopeNumber x = slope_variable(3);
    EXPECT_EQ(apply_slope_operator("^", x, k(2)).slope, 6.0);
    EXPECT_EQ(apply_slope_operator(":", x, k(2)).slope, 0.5);
    EXPECT_EQ(apply_slope_operator("<>", x, k(2)).value, 1.0);
    EXPECT_TRUE(std::isnan(apply_slope_operator("%", x, k(2)).value));
}

// Both tables name the same functions with the same argument counts, and the values are the
// engine's at a point inside every domain.
TEST(SlopeBuiltinTable, MatchesTheEngine) {
    for (const SlopeBuiltin& row : slope_builtins()) {
        const BuiltinFunction* engine = find_builtin(row.name);
        ASSERT_NE(engine, nullptr) << row.name;
        EXPECT_EQ(engine->min_arguments, row.min_arguments) << row.name;
        EXPECT_EQ(engine->max_arguments, row.max_arguments) << row.name;
        // 0.7 lies inside the domains of asin, acos, ln and sqrt, and 2.0 serves as the second
        // argument. Both lists must hold the same numbers, and a row that needs more than two
        // arguments would need longer lists.
        const std::vector<double> values = {0.7, 2.0};
        const std::vector<SlopeNumber> numbers = {slope_variable(0.7), k(2.0)};
        // A row whose minimum is 0 still gets one argument. The explicit size_t gives std::max one
        // common type for both operands.
        const size_t count = std::max<size_t>(row.min_arguments, 1);
        int32_t code = 0;
        EXPECT_DOUBLE_EQ(row.rule(std::span(numbers).first(count)).value,
                         call_function(row.name, std::span(values).first(count), code))
            << row.name;
    }
    // The loop starts from the slope table, so this count is what notices a row dropped from it.
    EXPECT_EQ(slope_builtins().size(), 27u);
    EXPECT_EQ(find_slope_builtin("foo"), nullptr);
}

}  // namespace
}  // namespace schnittpunkt
