/*
 * Checks DerivativeFunction against derivatives worked out by hand, and append_slope_text against
 * the written form of a slope. Three tables feed one parameterized test: smooth points, points
 * without a derivative, and kinks or steps whose argument does not move. A missing derivative is a
 * NaN in the tables and from slope_at, and becomes empty text when written.
 */
#include "derivative/derivative_function.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace schnittpunkt {
namespace {

// The double nearest to pi, so kPi / 2 is not quite the pole of tan: std::tan gives a huge but
// finite number there. The row tan_at_its_pole still expects no slope.
constexpr double kPi = 3.141592653589793;
// NaN is not equal to itself, so results are tested with std::isnan and not compared with this
// constant.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

struct SlopeCase {
    const char* name;
    const char* function;  // lower-cased, as the plot hands it over
    double x;
    double slope;  // the closed form of f'(x); NaN where f' has no value
};

// GoogleTest finds this function through the namespace of SlopeCase and uses it to describe the
// parameter, as in "x^3 at -2". Without it the report would show the raw bytes of the struct.
void PrintTo(const SlopeCase& c, std::ostream* os) {
    *os << c.function << " at " << c.x;
}

class ClosedFormSlopes : public testing::TestWithParam<SlopeCase> {};

TEST_P(ClosedFormSlopes, MatchToRounding) {
    const SlopeCase& c = GetParam();
    DerivativeFunction derivative(c.function);
    const double slope = derivative.slope_at(c.x);
    // The two kinds of row need separate checks: EXPECT_DOUBLE_EQ fails whenever one side is NaN,
    // even if both are.
    if (std::isnan(c.slope)) {
        EXPECT_TRUE(std::isnan(slope)) << slope;
    } else {
        // Allows four units in the last place, which leaves room for rounding but not for the
        // error of a difference quotient.
        EXPECT_DOUBLE_EQ(slope, c.slope);
    }
}

// Each operator and built-in where it is smooth, through the compiled program, against its
// derivative written out.
const SlopeCase kSmooth[] = {
    {"sum_and_difference", "x+3-x*2", 1.5, -1},
    {"cube", "x^3", 2, 12},
    {"product", "x*x*x", 2, 12},
    {"quotient", "1/x", 4, -1.0 / 16},
    {"colon_divides", "x:2", 7, 0.5},
    {"cube_of_a_negative_base", "x^3", -2, 12},
    {"square_of_the_variable", "x^2", 3, 6},
    {"square_of_a_sum", "(x+1)^2", 2, 6},
    {"sign_before_a_power", "-x^2", 3, -6},
    {"exponent_after_an_operand", "(x)e3", 2, 1000},
    {"varying_exponent", "2^x", 3, 8 * std::log(2.0)},
    {"x_to_the_x", "pow(x,x)", 2, 4 * (std::log(2.0) + 1)},
    {"sqrt", "sqrt(x)", 4, 0.25},
    {"sqr", "sqr(x)", 4, 0.25},
    {"ln", "ln(x)", 5, 0.2},
    {"log_natural", "log(x)", 5, 0.2},
    {"log_base_two", "log(x,2)", 8, 1 / (8 * std::log(2.0))},
    {"exp_of_square", "exp(x^2)", 0.5, std::exp(0.25)},
    {"sin_at_zero", "sin(x)", 0, 1},
    {"sin", "sin(x)", 1, std::cos(1.0)},
    {"cos", "cos(x)", 1, -std::sin(1.0)},
    {"tan", "tan(x)", 1, 1 / std::pow(std::cos(1.0), 2)},
    {"atan", "atan(x)", 2, 0.2},
    {"asin", "asin(x)", 0.5, 1 / std::sqrt(0.75)},
    {"acos", "acos(x)", 0.5, -1 / std::sqrt(0.75)},
    {"sinh", "sinh(x)", 1, std::cosh(1.0)},
    {"cosh", "cosh(x)", 1, std::sinh(1.0)},
    {"tanh", "tanh(x)", 1, 1 / std::pow(std::cosh(1.0), 2)},
    {"cbrt_of_a_negative", "cbrt(x)", -8, 1.0 / 12},
    {"grad", "grad(x)", 1, 180 / kPi},
    {"rad", "rad(x)", 1, kPi / 180},
    {"abs_left_of_its_kink", "abs(x)", -2, -1},
    {"floor_between_steps", "floor(x)", 1.5, 0},
    {"ceil_between_steps", "ceil(x)", -0.5, 0},
    {"round_between_steps", "round(x)", 2, 0},
    {"int_at_zero", "int(x)", 0, 0},
    {"sign_off_zero", "sign(x)", -3, 0},
    {"min_chooses", "min(x,2-x)", 0, 1},
    {"max_of_three", "max(x,1,x*x)", 3, 6},
    {"sum_of_three", "sum(x,x*x,4)", 3, 7},
    {"sum_of_many", "sum(x,x,x,x,x,x*x)", 1, 7},
    {"comparison_off_its_step", "x>1", 2, 0},
    {"chain", "sin(x^2)*exp(-x)", 0.7,
     (2 * 0.7 * std::cos(0.49) - std::sin(0.49)) * std::exp(-0.7)},
    {"upper_case_names_lowered", "max(x,0)", 2, 1},
};
// sqr is a square root here: its row expects 0.25 at 4, where squaring would give 8. For min and
// max the chosen argument supplies the slope: max(x,1,x*x) at 3 takes x*x and gives 6.
INSTANTIATE_TEST_SUITE_P(Smooth, ClosedFormSlopes, testing::ValuesIn(kSmooth),
                         [](const auto& info) { return std::string(info.param.name); });

// Where f is not differentiable, or has no value, f' has none.
const SlopeCase kNoDerivative[] = {
    {"abs_at_its_kink", "abs(x)", 0, kNone},
    {"abs_of_a_shift_at_its_kink", "abs(x-1)", 1, kNone},
    {"sqrt_at_zero", "sqrt(x)", 0, kNone},
    {"sqrt_of_rounding_noise_below_zero", "sqrt(x)", -1e-17, kNone},
    {"sqrt_below_zero", "sqrt(x)", -1, kNone},
    {"cbrt_at_zero", "cbrt(x)", 0, kNone},
    {"asin_at_one", "asin(x)", 1, kNone},
    {"acos_at_minus_one", "acos(x)", -1, kNone},
    {"floor_on_a_step", "floor(x)", 2, kNone},
    {"ceil_on_a_step", "ceil(x)", -3, kNone},
    {"round_on_a_half", "round(x)", 2.5, kNone},
    {"int_on_a_step", "int(x)", -1, kNone},
    {"sign_at_zero", "sign(x)", 0, kNone},
    {"comparison_on_its_step", "x<=1", 1, kNone},
    {"min_at_a_tie", "min(x,2-x)", 1, kNone},
    {"division_by_zero", "1/x", 0, kNone},
    {"ln_of_zero", "ln(x)", 0, kNone},
    {"negative_base_fraction", "x^0.5", -1, kNone},
    {"zero_to_the_zero", "x^0", 0, kNone},
    {"square_root_power_at_zero", "x^0.5", 0, kNone},
    {"varying_exponent_over_a_negative_base", "(-2)^x", 2, kNone},
    {"tan_at_its_pole", "tan(x)", kPi / 2, kNone},
    {"value_overflows", "exp(x)", 1000, kNone},
    {"value_not_a_number", "(1e400-1e400)*x", 1, kNone},
    {"x_infinite", "x", std::numeric_limits<double>::infinity(), kNone},
};
// At the tie min(x,2-x) both sides are 1 but their slopes are 1 and -1, so there is no common
// slope. x^0 at 0 has none either, while pow(x,0) in the next table gives 0. exp(1000) exceeds the
// range of double, so a value that overflows has no slope.
INSTANTIATE_TEST_SUITE_P(Kinks, ClosedFormSlopes, testing::ValuesIn(kNoDerivative),
                         [](const auto& info) { return std::string(info.param.name); });

// An argument of slope 0 keeps f' at 0 across a kink or a step; pow has no domain checks.
const SlopeCase kConstantArguments[] = {
    {"abs_of_zero", "abs(x-x)", 1, 0},
    {"floor_on_a_constant_step", "floor(2+x-x)", 1, 0},
    {"equal_sides_with_equal_slopes", "x=x", 1, 0},
    {"pow_zero_to_the_zero", "pow(x,0)", 0, 0},
};
// floor(2+x-x) at 1 sits exactly on the step at 2, but its argument has slope 1 - 1 = 0 and never
// leaves it. In the same way x=x compares sides that move together, unlike x<=1 at 1.
INSTANTIATE_TEST_SUITE_P(ConstantArguments, ClosedFormSlopes, testing::ValuesIn(kConstantArguments),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SlopeText, WrittenAsTheResultTextWritesValues) {
    const struct {
        double slope;
        const char* text;
    } rows[] = {{12, "12"}, {1.0 / 3, "0.3333333333"}, {-0.5, "-0.5"}, {kNone, ""}};
    for (const auto& row : rows) {
        // A new string for each row, because append_slope_text adds to what is already there.
        std::string text;
        append_slope_text(text, row.slope);
        // NaN must add nothing at all. The table command shows the same rule with --derivatives,
        // where a missing slope is an empty field.
        EXPECT_EQ(text, row.text) << row.slope;
    }
}

}  // namespace
}  // namespace schnittpunkt
