/*
 * Pins what the expression engine returns for its built-in functions: the result text, the error
 * code and, where given, the value and the function name attached to an error. Tables of
 * expressions feed one parameterized test, which hands each case to expect_evaluation. Many cases
 * sit directly on either side of a limit, since the tolerances, the messages and the value left
 * behind after an error are all part of the expected behaviour. 1e400 overflows to infinity, and
 * 1e400-1e400 is the way these expressions produce a NaN.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>

#include "engine_case.h"

namespace schnittpunkt {
namespace {

using C = EngineCase;
// Given as bits so that the expected values rest on one exact double and not on how a decimal is
// read.
constexpr double kPi = std::bit_cast<double>(uint64_t{0x400921FB54442D18});
// One step above the double nearest to e, whose pattern ends in 69, so a library constant is no
// replacement. The expected value of ln(e) is computed from it.
constexpr double kE = std::bit_cast<double>(uint64_t{0x4005BF0A8B14576A});
// -2^63, the value int leaves behind when its argument is out of range, on either side or NaN.
constexpr double kMinInt64 = -9223372036854775808.0;
// Starts with the brackets because the cases put the function name in front. The last letter is
// the single byte DF, not a UTF-8 pair. A hex escape takes in any hex digits that follow it, so it
// is best left at the end of the literal.
const std::string kTooLarge = "(): Argument zu gro\xDF";
const std::string kAboveOne = "(): Abs(Argument) > 1";
const std::string kPole = "Tan(): Argument = Pi/2 + i * Pi";

TEST_P(EvaluationTable, GivesResultTextCodeAndValue) {
    expect_evaluation(GetParam());
}

// A root tolerates a tiny negative argument: -4e-16 gives 0, while -1e-15 is error 14, and so is
// NaN. In log the number is judged before the base: log(-1,foo) reports error 15 although foo is
// unknown. With a bad base the value left is the natural logarithm of the number, so log(5,1)
// keeps ln 5 = 1.609.
INSTANTIATE_TEST_SUITE_P(
    SquareRootAndLogarithm, EvaluationTable,
    testing::Values(C{"SQRT(4)", "2", 0, 2.0}, C{"sqr(9)", "3", 0, 3.0},
                    C{"sqrt(-0.0000000000000004)", "0", 0, 0.0}, C{"sqrt(-0)", "-0", 0, -0.0},
                    C{"sqrt(-0.000000000000001)", "Quadratwurzel aus negativer Zahl", 14, 0.0},
                    C{"sqrt(1e400-1e400)", "Quadratwurzel aus negativer Zahl", 14, 0.0},
                    C{"log(1)", "0", 0, 0.0}, C{"log(e)", "1", 0},
                    C{"log(8,2)", "3", 0, std::log(8.0) / std::log(2.0)},
                    C{"log(0,2)", "Logarithmus aus Zahl <= 0", 15, 0.0},
                    C{"log(-1,foo)", "Logarithmus aus Zahl <= 0", 15, 0.0},
                    C{"log(5,1)", "Logarithmus zu Basis <= 0 oder 1", 16, 1.6094379124341003},
                    C{"log(8,-2)", "Logarithmus zu Basis <= 0 oder 1", 16, std::log(8.0)},
                    C{"log(8,0)", "Logarithmus zu Basis <= 0 oder 1", 16, std::log(8.0)}));

// A wrong count gives code 10 and an unknown name code 6, reported in lower case even when typed
// as Foo. In 1/0+foo(1) the unknown name is what gets reported, not the division.
INSTANTIATE_TEST_SUITE_P(
    CountsAndNames, EvaluationTable,
    testing::Values(C{"log(1,2,3)", "log(): Falsche Parameteranzahl", 10, 0.0, "log"},
                    C{"pow(2)", "pow(): Falsche Parameteranzahl", 10, 0.0, "pow"},
                    C{"sin(1,2)", "sin(): Falsche Parameteranzahl", 10, 0.0, "sin"},
                    C{"foo(1)", "Unbekannte Funktion: foo", 6, 0.0, "foo"},
                    C{"Foo(1)+1", "Unbekannte Funktion: foo", 6, 0.0, "foo"},
                    C{"1/0+foo(1)", "Unbekannte Funktion: foo", 6, 1.0},
                    C{"sum(1,2,3)", "6", 0, 6.0}, C{"max(7)", "7", 0, 7.0}));

// The upper limit for angles lies between 2.8e16 and 3e16 and applies to the signed number, so
// sin(-3e16) is still evaluated. After an error the computed value remains. The value for
// cos(1e400) is left open, since the cosine of infinity is NaN. The pole check catches pi/2, -pi/2
// and 3*pi/2 as rounded, but 11*pi/2 lands far enough away to give a large finite number.
INSTANTIATE_TEST_SUITE_P(
    Angles, EvaluationTable,
    testing::Values(C{"sin(3e16)", "sin" + kTooLarge, 17, std::sin(3e16), "sin"},
                    C{"cos(1e400)", "cos" + kTooLarge, 17, std::nullopt, "cos"},
                    C{"sin(-3e16)", format_number(std::sin(-3e16)), 0, std::sin(-3e16)},
                    C{"sin(2.8e16)", format_number(std::sin(2.8e16)), 0, std::sin(2.8e16)},
                    C{"tan(3e16)", "tan" + kTooLarge, 17, std::tan(3e16), "tan"},
                    C{"tan(pi/2)", kPole, 18, std::tan(kPi / 2), "tan"}, C{"tan(-pi/2)", kPole, 18},
                    C{"tan(3*pi/2)", kPole, 18}, C{"tan(11*pi/2)", "408177829935557.0625", 0},
                    C{"tan(pi/4)", "1", 0}, C{"tan(0)", "0", 0, 0.0},
                    C{"atan(1)*4", "3.1415926536", 0}, C{"grad(pi)", "180", 0, 180.0},
                    C{"rad(180)", "3.1415926536", 0, kPi}));

// The error still leaves a usable limit as the value: asin(2) gives pi/2 and acos(-3) gives pi.
// NaN ends at the lower limit -pi/2.
INSTANTIATE_TEST_SUITE_P(
    ArcsineAndArccosine, EvaluationTable,
    testing::Values(C{"asin(2)", "asin" + kAboveOne, 19, 1.5707963267948966, "asin"},
                    C{"acos(-3)", "acos" + kAboveOne, 19, kPi, "acos"},
                    C{"asin(1e400-1e400)", "asin" + kAboveOne, 19, -1.5707963267948966},
                    C{"asin(1.000000000000001)", "asin" + kAboveOne, 19, 1.5707963267948966},
                    C{"asin(0.5)", "0.5235987756", 0, std::asin(0.5)}, C{"acos(1)", "0", 0, 0.0}));

// Up to 4 double steps past 1, about 8.9e-16, the argument is treated as 1 or -1 without an error.
// The case 1.000000000000001 in the table above is the next step, about 1.1e-15, and fails.
INSTANTIATE_TEST_SUITE_P(
    ArcsineClampsTheToleranceBand, EvaluationTable,
    testing::Values(C{"asin(1.0000000000000002)", "1.5707963268", 0, 1.5707963267948966},
                    C{"asin(-1.0000000000000009)", "-1.5707963268", 0, -1.5707963267948966},
                    C{"acos(1.0000000000000009)", "0", 0, 0.0},
                    C{"acos(-1.0000000000000002)", "3.1415926536", 0, kPi}));

// Truncates toward zero. -2^63 is a legal result and also the value left by an error, so only the
// code tells them apart. 9223372036854774784 is 2^63 - 1024, the largest double below 2^63.
INSTANTIATE_TEST_SUITE_P(IntegerPart, EvaluationTable,
                         testing::Values(C{"int(-2.7)", "-2", 0, -2.0}, C{"int(2.7)", "2", 0, 2.0},
                                         C{"int(1e19)", "int" + kTooLarge, 17, kMinInt64, "int"},
                                         C{"int(-1e19)", "int" + kTooLarge, 17, kMinInt64},
                                         C{"int(-9223372036854775808)", "-9223372036854775808", 0,
                                           kMinInt64},
                                         C{"int(9223372036854774784)", "9223372036854774784", 0,
                                           9223372036854774784.0}));

// 2^63 is exact as a double but one more than the largest signed 64-bit integer, so the upper
// limit is exclusive while the lower one is inclusive.
INSTANTIATE_TEST_SUITE_P(
    IntegerPartRejectsNanAndTwoPowSixtyThree, EvaluationTable,
    testing::Values(C{"int(1e400-1e400)", "int" + kTooLarge, 17, kMinInt64, "int"},
                    C{"int(9223372036854775808)", "int" + kTooLarge, 17, kMinInt64, "int"},
                    C{"int(1e400)", "int" + kTooLarge, 17, kMinInt64}));

// Signs of zero matter here: max(-0,0) keeps the first zero, and sum(-0) keeps its sign while
// sum(-0,-0) gives 0, as when adding starts from 0. The sign of NaN is -1. The last sum is
// infinity minus infinity, a NaN, so comparing it with 0 yields 0.
INSTANTIATE_TEST_SUITE_P(
    SignMinMaxSum, EvaluationTable,
    testing::Values(C{"abs(-2)", "2", 0, 2.0}, C{"pow(0,0)", "1", 0, 1.0},
                    C{"pow(2,10)", "1024", 0}, C{"pow(-8,3)", "-512", 0},
                    C{"sign(-0)", "0", 0, 0.0}, C{"sign(-5)", "-1", 0, -1.0},
                    C{"sign(3)", "1", 0, 1.0}, C{"sign(1e400-1e400)", "-1", 0, -1.0},
                    C{"min(3,1,2)", "1", 0, 1.0}, C{"min(1,1e400-1e400,2)", "2", 0, 2.0},
                    C{"max(1,3,2)", "3", 0, 3.0}, C{"max(1,1e400-1e400,0)", "1", 0, 1.0},
                    C{"max(-0,0)", "-0", 0, -0.0}, C{"sum(-0,-0)", "0", 0, 0.0},
                    C{"sum(-0)", "-0", 0, -0.0}, C{"sum(1e400,-1e400)+0=0", "0", 0, 0.0}));

// exp, ln, the hyperbolic functions, cbrt and the three roundings: one argument each, named
// case-insensitively like the others.
INSTANTIATE_TEST_SUITE_P(
    ExponentialsRootsAndRoundings, EvaluationTable,
    testing::Values(C{"exp(1)", "2.7182818285", 0, std::exp(1.0)}, C{"EXP(0)", "1", 0, 1.0},
                    C{"exp(1000)", "1.#INF", 0}, C{"exp(-1000)", "0", 0, 0.0},
                    C{"ln(e)", "1", 0, std::log(kE)}, C{"Ln(1)", "0", 0, 0.0},
                    C{"ln(0)", "Logarithmus aus Zahl <= 0", 15, 0.0},
                    C{"ln(-1)", "Logarithmus aus Zahl <= 0", 15, 0.0},
                    C{"ln(1e400-1e400)", "Logarithmus aus Zahl <= 0", 15, 0.0},
                    C{"sinh(1)", "1.1752011936", 0, std::sinh(1.0)}, C{"cosh(0)", "1", 0, 1.0},
                    C{"tanh(-1)", "-0.761594156", 0, std::tanh(-1.0)}, C{"tanh(1000)", "1", 0, 1.0},
                    C{"cbrt(-8)", "-2", 0, -2.0}, C{"cbrt(27)", "3", 0, 3.0},
                    C{"cbrt(2)", "1.2599210499", 0, std::cbrt(2.0)},
                    C{"floor(-2.5)", "-3", 0, -3.0}, C{"floor(2.5)", "2", 0, 2.0},
                    C{"ceil(-2.5)", "-2", 0, -2.0}, C{"ceil(-0.5)", "-0", 0, -0.0},
                    C{"ceil(2.1)", "3", 0, 3.0}, C{"round(2.5)", "3", 0, 3.0},
                    C{"round(-2.5)", "-3", 0, -3.0}, C{"round(0.49999999999999994)", "0", 0, 0.0},
                    C{"ROUND(1e300)", format_number(1e300), 0, 1e300}));

// Empty brackets are a syntax error, code 1, and not a wrong count. Names must match in full:
// rounds, floors and exponent are not read as round, floor or exp with something left over.
INSTANTIATE_TEST_SUITE_P(
    NewFunctionsTakeOneArgument, EvaluationTable,
    testing::Values(C{"ln(8,2)", "ln(): Falsche Parameteranzahl", 10, 0.0, "ln"},
                    C{"exp(1,2)", "exp(): Falsche Parameteranzahl", 10, 0.0, "exp"},
                    C{"floor(1,2)", "floor(): Falsche Parameteranzahl", 10, 0.0, "floor"},
                    C{"round(1,2,3)", "round(): Falsche Parameteranzahl", 10, 0.0, "round"},
                    C{"ceil()", "Syntaxfehler", 1, 0.0},
                    C{"rounds(1)", "Unbekannte Funktion: rounds", 6},
                    C{"floors(1)", "Unbekannte Funktion: floors", 6},
                    C{"exponent(1)", "Unbekannte Funktion: exponent", 6}));

// A NaN result equals nothing, so these cases use isnan on the value instead of a table row. The
// results fit a running value that min keeps only if it is less than the next element and that max
// replaces only if the next is greater. A NaN therefore survives at the end of min and at the
// start of max, while min(1,NaN,2) gives 2 and max(1,NaN,0) gives 1.
TEST(MinMaxNan, NanElementRules) {
    // Starts as a number, so the first check fails if the evaluation writes nothing.
    double value = 0;
    evaluate_expression("min(1,1e400-1e400)", &value);
    EXPECT_TRUE(std::isnan(value));
    evaluate_expression("max(1e400-1e400,5)", &value);
    EXPECT_TRUE(std::isnan(value));
}

}  // namespace
}  // namespace schnittpunkt
