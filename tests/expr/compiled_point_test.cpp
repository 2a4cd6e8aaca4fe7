// The compiled evaluation at a point against the text with x written in: the same result text,
// code, value bits and detail for every text and every x.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "both_ways.h"
#include "functions/engine_state.h"
#include "functions/evaluate_at.h"

namespace schnittpunkt {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::numeric_limits<double>::quiet_NaN();

const std::vector<double> kPoints = {0.0,
                                     -0.0,
                                     1.0,
                                     -1.0,
                                     1.5,
                                     -2.5,
                                     5.0,
                                     1e-5,
                                     -1e-300,
                                     1e23,
                                     123456789.123,
                                     5e-324,
                                     1.5707963267948966,
                                     kInf,
                                     -kInf,
                                     kNan,
                                     -kNan};

class CompiledPoint : public testing::Test {
  protected:
    void SetUp() override { reset_engine(); }
};

void expect_same_at_every_point(const std::string& function) {
    for (const double x : kPoints) {
        const std::string difference = difference_both_ways(function, x);
        EXPECT_TRUE(difference.empty()) << difference;
    }
}

// The follow check leaves an exponent unread once an error is recorded, so these take another
// way through the text at the points where the division fails.
TEST_F(CompiledPoint, ExponentAfterAnErrorRecordedAtRunTime) {
    int32_t code = -1;
    evaluate_at(0.0, nullptr, &code, "x", "1/x+2e5+sqrt(x-5)");
    EXPECT_EQ(code, 12);
    evaluate_at(1.0, nullptr, &code, "", "");
    EXPECT_EQ(code, 14);
    evaluate_at(0.0, nullptr, &code, "x", "(1/x)e2+foo");
    EXPECT_EQ(code, 12);
    evaluate_at(1.0, nullptr, &code, "", "");
    EXPECT_EQ(code, 7);
    // Each check of its own: the error may come at any of them, and the constants on either side
    // of a check must not fold together.
    for (const char* function :
         {"1/x+2e5+sqrt(x-5)", "(1/x)e2+foo", "sqrt(x)e3", "ln(x) e2 3", "(x-1)^0.5e1",
          "1/(x-1)e-2e3", "sin(x)e", "ln(x)e2+1/(x-1)e3+sqrt(x-5)e1", "sin(ln(x)e2)+x",
          "(ln(x)e)+x", "max(ln(x)e, x+x)", "-(1/x)e2", "2+(1/x)e2*3", "1/x+2e5*3-4", "1/x+-2e5^2",
          "ln(x-1)+2e1=2e1"}) {
        expect_same_at_every_point(function);
    }
}

TEST_F(CompiledPoint, TheWaysOfTheParserAfterASyntaxError) {
    for (const char* function : {"2x",
                                 "x x",
                                 "sin x",
                                 "sin x^2",
                                 "1.x",
                                 "1.ex",
                                 "2e-x",
                                 "(2 x)+sqrt(-1)",
                                 "sqrt(1 x)+ln(0)",
                                 "sqrt(1.x)",
                                 "max(x,1",
                                 "x)",
                                 "x,",
                                 "(x)e5x",
                                 "x=<1",
                                 "1=<x+foo",
                                 "x#",
                                 "$x",
                                 "$",
                                 "()",
                                 "x^-x^-x",
                                 "-x^2",
                                 "--x",
                                 "x^x^x^x",
                                 "pow(x)",
                                 "foo(x)",
                                 "ln(x,x)",
                                 "x(1)",
                                 "pi x",
                                 "e x",
                                 "X+1",
                                 "Sin(X)",
                                 "",
                                 " ",
                                 "x+",
                                 "*x",
                                 "1,x",
                                 "min(x, 1e400-1e400, 2)"}) {
        expect_same_at_every_point(function);
    }
}

TEST_F(CompiledPoint, TheDepthLimitCountsTheWrittenNumber) {
    const std::string fits = std::string(999, '(') + "x" + std::string(999, ')');
    const std::string too_deep = std::string(1000, '(') + "x" + std::string(1000, ')');
    expect_same_at_every_point(fits);
    expect_same_at_every_point(too_deep);
    int32_t code = -1;
    evaluate_at(1.0, nullptr, &code, "x", too_deep);
    EXPECT_EQ(code, 20);
}

TEST_F(CompiledPoint, OtherVariableNames) {
    for (const char* variable : {"e", "pi", "sin", "t"}) {
        for (const char* function : {"2e5", "e+pi", "sin(t)*t", "sin e", "t2+t"}) {
            for (const double x : kPoints) {
                const std::string difference = difference_both_ways(function, x, variable);
                EXPECT_TRUE(difference.empty()) << variable << ": " << difference;
            }
        }
    }
}

// An unchanged text keeps the compiled form; the detail of one point shows in the message of the
// next, and a text set in between is the one evaluated.
TEST_F(CompiledPoint, RememberedTextsAndDetailCarryOver) {
    EXPECT_EQ(evaluate_at(1.0, nullptr, nullptr, "x", "x+foo"), "Unbekannte Konstante: foo");
    EXPECT_EQ(evaluate_at(1.0, nullptr, nullptr, "", "x+1"), "2");
    EXPECT_EQ(evaluate_at(1.0, nullptr, nullptr, "x", "x+1"), "2");
    EXPECT_EQ(last_substituted_text(), "(1)+1");
    EXPECT_EQ(evaluate_at(kInf, nullptr, nullptr, "", ""), "Unbekannte Konstante: inf");
    EXPECT_EQ(last_substituted_text(), "(inf)+1");
    reset_engine();
    EXPECT_EQ(evaluate_at(1.0, nullptr, nullptr, "", ""), "Syntaxfehler");
    EXPECT_EQ(last_substituted_text(), "");
}

// Functions taking turns, more of them than are kept compiled: each point is the one of the
// function passed, with its own positions of x and its own branches.
TEST_F(CompiledPoint, FunctionsTakingTurns) {
    const char* const functions[] = {"x+foo",    "1/x+2e5+sqrt(x-5)", "(1/x)e2+foo", "xx+x*x",
                                     "max(x,0)", "sin(x)e",           "(x)^2-x"};
    for (int round = 0; round < 3; ++round) {
        for (const char* function : functions) {
            expect_same_at_every_point(function);
        }
        for (const double x : kPoints) {
            for (const char* function : functions) {
                const std::string difference = difference_both_ways(function, x);
                EXPECT_TRUE(difference.empty()) << difference;
            }
        }
    }
}

// "^2" mostly takes the rounded product for the library's pow: the two must agree everywhere,
// near the midpoints between doubles, at powers of two and at the ends of the range.
TEST_F(CompiledPoint, SquaresAgreeWithThePowerFunction) {
    std::mt19937_64 random(3);
    volatile double two = 2.0;  // a constant 2.0 lets the compiler write pow(x, 2.0) as x * x
    evaluate_at(0.0, nullptr, nullptr, "x", "x^2");
    for (int i = 0; i < 1000000; ++i) {
        const uint64_t bits =
            (random() & 0x800fffffffffffff) | ((1023 + random() % 1100 - 550) << 52);
        const double x = std::bit_cast<double>(bits);
        int32_t code = -1;
        const double value = evaluate_value_at(x, &code);
        ASSERT_EQ(std::bit_cast<uint64_t>(value), std::bit_cast<uint64_t>(std::pow(x, two))) << x;
    }
    // The same square with the op after it fused.
    evaluate_at(0.0, nullptr, nullptr, "x", "x^2*3");
    for (int i = 0; i < 100000; ++i) {
        const uint64_t bits =
            (random() & 0x800fffffffffffff) | ((1023 + random() % 1100 - 550) << 52);
        const double x = std::bit_cast<double>(bits);
        int32_t code = -1;
        const double value = evaluate_value_at(x, &code);
        ASSERT_EQ(std::bit_cast<uint64_t>(value), std::bit_cast<uint64_t>(std::pow(x, two) * 3))
            << x;
    }
    evaluate_at(0.0, nullptr, nullptr, "x", "x^2");
    std::uniform_real_distribution<double> plotted(-1000.0, 1000.0);
    for (int i = 0; i < 1000000; ++i) {
        const double x = plotted(random);
        int32_t code = -1;
        const double value = evaluate_value_at(x, &code);
        ASSERT_EQ(std::bit_cast<uint64_t>(value), std::bit_cast<uint64_t>(std::pow(x, two))) << x;
    }
    // 1.1944618928302228e103: pow lies one unit below the rounded product (a midpoint case).
    for (const double x : {0.0, -0.0, 1.0, std::sqrt(2.0), 1.1944618928302228e103, 0x1p-480,
                           0x1p490, 1e-200, 1e200, 1e300, 5e-324, kInf, -kInf, kNan}) {
        const std::string difference = difference_both_ways("x^2", x);
        EXPECT_TRUE(difference.empty()) << difference;
    }
}

// Functions of operators alone run without any state of errors; every way out of that run (a
// code, a square that may not be the product, an x too large or too small for its quick test)
// gives what the text gives.
TEST_F(CompiledPoint, OperatorsAloneLeaveTheirRunWhereNeeded) {
    // x^2 and a constant op after it run as one op: each of the four, a division by 0 and
    // one that a later op uses.
    const char* const functions[] = {
        "x^2-2", "1/(x-1)", "x*x/(x+1)-x:3", "(x-1)^2*3+x^2", "-x^2<x=1", "(x)e3/x", "x/0",
        "2-x",   "x^2+0.5", "x^2*3-x",       "x^2/7",         "x^2:0",    "x^2/0+1", "1-x^2*1e300"};
    const double points[] = {1.0,           0.0,
                             -1.0,          0.5,
                             kInf,          kNan,
                             1e30,          1e200,
                             3e-160,        1.1944618928302228e103,
                             0x1p63,        0x1p64,
                             0x1.8p-64,     0x1.fffffffffffffp63,
                             0x1.0000001p0, -7.25};
    for (const char* function : functions) {
        for (const double x : points) {
            const std::string difference = difference_both_ways(function, x);
            EXPECT_TRUE(difference.empty()) << difference;
        }
    }
}

// Random texts of the language's pieces, with x among them, against random points; the engine
// is not reset in between, so every evaluation starts from what the one before left.
const std::vector<std::string> kPieces = {
    "x",   "x",   "X",   "1",     "2.5",   "0",      "e",    "2e5",  "e2",   "(",   ")",    ",",
    "+",   "-",   "*",   "/",     ":",     "^",      "<",    "=",    ">",    "<>",  "=<",   ".",
    "$f",  "#",   " ",   "pi",    "sqrt(", "sin(",   "tan(", "max(", "log(", "ln(", "int(", "asin(",
    "foo", "1/x", "x-5", "1e400", "pow(",  "round(", "$",    "7",    "e-3",  "sum("};

TEST_F(CompiledPoint, GeneratedTextsBothWays) {
    const std::vector<std::string>& pieces = kPieces;
    std::mt19937 random(7);
    size_t compared = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string function;
        const size_t count = 1 + random() % 12;
        for (size_t i = 0; i < count; ++i) function += pieces[random() % pieces.size()];
        for (int point = 0; point < 4; ++point) {
            const double x = random() % 3 == 0
                                 ? kPoints[random() % kPoints.size()]
                                 : std::ldexp(static_cast<double>(random()) - 2147483648.0,
                                              static_cast<int>(random() % 80) - 60);
            const std::string difference = difference_both_ways(function, x);
            ASSERT_TRUE(difference.empty()) << difference;
            ++compared;
        }
    }
    EXPECT_EQ(compared, 80000u);
}

// Where the parser steps into the written number and the written text would be much longer than
// the expression, the program is compiled for the point text: long texts with long point texts.
TEST_F(CompiledPoint, LongTextsThatStepIntoTheWrittenNumber) {
    const std::vector<double> long_points = {5e-324,    -1e-300, 1e300, -123456789.123,
                                             1.0 / 3.0, 0.0,     kInf,  -kNan};
    for (const char* function :
         {"1.x+", "1.x", "x.", "1.ex+", "2e-x*", "sqrt(1.x)+ln(0)", "(x)e5x+"}) {
        std::string repeated;
        while (repeated.size() < 3000) repeated += function;
        for (const double x : long_points) {
            const std::string difference = difference_both_ways(repeated, x);
            EXPECT_TRUE(difference.empty()) << function << ": " << difference.substr(0, 300);
        }
    }
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        std::string function;
        const size_t count = 1 + random() % 12;
        for (size_t i = 0; i < count; ++i) function += kPieces[random() % kPieces.size()];
        std::string repeated;
        while (repeated.size() < 2000) repeated += function;
        for (int point = 0; point < 3; ++point) {
            const std::string difference =
                difference_both_ways(repeated, long_points[random() % long_points.size()]);
            ASSERT_TRUE(difference.empty()) << difference.substr(0, 300);
        }
    }
}

}  // namespace
}  // namespace schnittpunkt
