/*
 * The tests drive the engine through evaluate_at and value_at and compare what a call leaves
 * behind: the returned text, the value and code written through the two pointers, and the text
 * with x filled in, read afterwards from last_substituted_text(). The engine remembers the
 * variable and the expression from call to call, and an empty argument or value_at falls back on
 * them. Each test therefore starts from reset_engine(), in SetUp or in its first line, so that no
 * result depends on the order in which the tests run.
 */
#include "functions/evaluate_at.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "functions/engine_state.h"
#include "functions/point_text.h"

namespace schnittpunkt {
namespace {

struct PointCase {
    double x;
    // The parentheses belong to the expected text: they keep a minus sign with its number, so that
    // a power after it applies to the whole of (-2).
    std::string substituted;

    // GoogleTest prints the parameter of a failing case with this operator; without it the struct
    // would appear as raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const PointCase& c) { return out << c.x; }
};

class PointText : public testing::TestWithParam<PointCase> {
  protected:
    void SetUp() override { reset_engine(); }
};

TEST_P(PointText, WritesXAsTheEngineReadsIt) {
    double value = 0;
    // Starts at -1, so the 0 expected below must have been written by the call.
    int32_t code = -1;
    evaluate_at(GetParam().x, &value, &code, "x", "x");
    EXPECT_EQ(last_substituted_text(), GetParam().substituted);
    EXPECT_EQ(code, 0);
    // Compared as bits because 0.0 == -0.0 holds, so a lost sign of zero would pass a plain
    // comparison.
    EXPECT_EQ(std::bit_cast<uint64_t>(value), std::bit_cast<uint64_t>(GetParam().x));
}

// x is written as the shortest fixed-notation text that reads back exactly, so large and small
// values keep every digit (10000000 was "(1.0000000000e7)", 123456789.123 lost its last digit).
INSTANTIATE_TEST_SUITE_P(
    Texts, PointText,
    testing::Values(PointCase{0.0, "(0)"}, PointCase{-0.0, "(-0)"}, PointCase{1.5, "(1.5)"},
                    PointCase{-2.0, "(-2)"}, PointCase{100.0, "(100)"}, PointCase{0.05, "(0.05)"},
                    PointCase{0.0011, "(0.0011)"}, PointCase{-0.001, "(-0.001)"},
                    PointCase{0.000123, "(0.000123)"}, PointCase{1e-5, "(0.00001)"},
                    PointCase{1234567.5, "(1234567.5)"}, PointCase{9999999.0, "(9999999)"},
                    PointCase{10000000.0, "(10000000)"}, PointCase{123456789.0, "(123456789)"},
                    PointCase{123456789.123, "(123456789.123)"},
                    PointCase{0.1 + 0.2, "(0.30000000000000004)"},
                    PointCase{1e23, "(99999999999999991611392)"},
                    PointCase{4.9406564584124654e-324, "(0." + std::string(323, '0') + "5)"},
                    PointCase{-4.9406564584124654e-324, "(-0." + std::string(323, '0') + "5)"}));

// Every finite double, whatever its size, is substituted as a text that the engine reads as
// that very double.
TEST(PointText, EveryFiniteXReadsBackExactly) {
    reset_engine();
    // The fixed seed gives the same points on every run, so a failure can be repeated.
    std::mt19937_64 random(19);
    // The largest doubles of both signs, the smallest normal one and, just below it, the largest
    // subnormal one.
    std::vector<double> xs = {std::numeric_limits<double>::max(),
                              -std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::min(), 2.2250738585072009e-308};
    // Each power of ten with its two neighbours towards zero, where the number of digits changes:
    // 1000 is short, the double just below it needs many nines. The lowest exponents reach into
    // the subnormal range.
    for (int k = -320; k <= 308; ++k) {
        double x = std::pow(10.0, k);
        for (int step = 0; step < 3; ++step, x = std::nextafter(x, 0.0)) xs.push_back(x);
    }
    for (int i = 0; i < 20000; ++i) {
        // Random bits spread over all exponents and both signs, unlike a uniform distribution over
        // values, which would hardly give a small one. Patterns that are infinite or NaN are
        // dropped.
        const double x = std::bit_cast<double>(random());
        if (std::isfinite(x)) xs.push_back(x);
    }
    for (const double x : xs) {
        double value = 0;
        int32_t code = -1;
        evaluate_at(x, &value, &code, "x", "x");
        // The expression is x alone, so the substituted text is exactly the point's text,
        // parentheses included, and its length can be held against the bound.
        ASSERT_LE(last_substituted_text().size(), kMaxPointTextSize) << x;
        ASSERT_EQ(code, 0) << last_substituted_text();
        ASSERT_EQ(std::bit_cast<uint64_t>(value), std::bit_cast<uint64_t>(x))
            << last_substituted_text();
    }
}

TEST(PointText, NonFiniteXKeepsTheLibraryTexts) {
    reset_engine();
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Negating the NaN flips its sign bit, which shows in the text as a minus.
    const std::pair<double, const char*> cases[] = {
        {inf, "(inf)"}, {-inf, "(-inf)"}, {nan, "(nan)"}, {-nan, "(-nan)"}};
    for (const auto& [x, text] : cases) {
        evaluate_at(x, nullptr, nullptr, "x", "x");
        EXPECT_EQ(last_substituted_text(), text);
    }
}

class EvaluateAt : public testing::Test {
  protected:
    void SetUp() override { reset_engine(); }
};

TEST_F(EvaluateAt, SubstitutesEveryOccurrenceAndEvaluates) {
    double value = 0;
    int32_t code = -1;
    EXPECT_EQ(evaluate_at(0, &value, &code, "x", "x^2+1"), "1");
    EXPECT_EQ(last_substituted_text(), "(0)^2+1");
    EXPECT_EQ(value, 1.0);
    EXPECT_EQ(code, 0);
    // Both texts are empty, so x^2+1 is evaluated again, now at 2: 2^2+1 = 5.
    EXPECT_EQ(evaluate_at(2, &value, &code, "", ""), "5");
}

// Only a name of its own is the variable: "max" keeps its "x" (it used to become "ma(1.5)"),
// and names that merely contain the variable stay names.
TEST_F(EvaluateAt, OnlyAWholeNameIsReplaced) {
    struct Case {
        const char* expression;
        const char* substituted;
        const char* result;
        int32_t code;
    };
    // A number followed by a parenthesis is no product, so 2(1.5) ends with code 2. In "x e5" the
    // space ends the name, and the e5 left over scales the value: 1.5 * 10^5 = 150000. Without the
    // space, xe5 is one unknown name.
    const Case cases[] = {
        {"max(x, 1)", "max((1.5), 1)", "1.5", 0},       {"2x", "2(1.5)", "Operator fehlt", 2},
        {"x2", "x2", "Unbekannte Konstante: x2", 7},    {"xx", "xx", "Unbekannte Konstante: xx", 7},
        {"xe5", "xe5", "Unbekannte Konstante: xe5", 7}, {"x e5", "(1.5) e5", "150000", 0},
        {"sin x", "sin (1.5)", "0.9974949866", 0},      {"x*x-x", "(1.5)*(1.5)-(1.5)", "0.75", 0},
    };
    for (const Case& c : cases) {
        int32_t code = -1;
        EXPECT_EQ(evaluate_at(1.5, nullptr, &code, "x", c.expression), c.result) << c.expression;
        EXPECT_EQ(last_substituted_text(), c.substituted);
        EXPECT_EQ(code, c.code) << c.expression;
    }
}

TEST_F(EvaluateAt, LongerVariablesAreWholeNamesToo) {
    // The name aaa contains aa at two places, but neither is a whole name, so only the last
    // summand is replaced.
    evaluate_at(1, nullptr, nullptr, "aa", "aaa+aa");
    EXPECT_EQ(last_substituted_text(), "aaa+(1)");
    evaluate_at(2, nullptr, nullptr, "T", "t+T");
    EXPECT_EQ(last_substituted_text(), "t+(2)");
}

TEST_F(EvaluateAt, MatchingIsCaseSensitive) {
    int32_t code = -1;
    // X is left unreplaced, yet the message names it in lower case, so its text alone does not
    // show which spelling was typed.
    EXPECT_EQ(evaluate_at(1, nullptr, &code, "x", "X+1"), "Unbekannte Konstante: x");
    EXPECT_EQ(code, 7);
}

TEST_F(EvaluateAt, EmptyArgumentsKeepTheRememberedTexts) {
    evaluate_at(0, nullptr, nullptr, "x", "x*2");
    double value = 0;
    EXPECT_EQ(evaluate_at(3, &value, nullptr, "", ""), "6");
    // The two texts are remembered separately: this replaces the expression and keeps x, so the
    // next call gives 3*3 = 9.
    evaluate_at(0, nullptr, nullptr, "", "x*3");
    EXPECT_EQ(evaluate_at(3, &value, nullptr, "", ""), "9");
    // Now only the variable changes. The remembered x*3 has no t in it, and its x becomes an
    // unknown constant.
    evaluate_at(0, nullptr, nullptr, "t", "");
    EXPECT_EQ(evaluate_at(3, &value, nullptr, "", ""), "Unbekannte Konstante: x");
}

TEST_F(EvaluateAt, WithoutAVariableTheExpressionIsEvaluatedUnchanged) {
    EXPECT_EQ(evaluate_at(5, nullptr, nullptr, "", "1+1"), "2");
    EXPECT_EQ(last_substituted_text(), "1+1");
}

// The code stays 0 although the text is a message, so a code of 0 does not by itself mean that the
// text is a number.
TEST_F(EvaluateAt, LeftOverTokensStillGiveTheirMessage) {
    int32_t code = -1;
    EXPECT_EQ(evaluate_at(1, nullptr, &code, "x", "x)"), "( fehlt");
    EXPECT_EQ(code, 0);
}

TEST_F(EvaluateAt, NonFiniteXEndsInAMessage) {
    for (const double x :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
        // Starts at 0, unlike elsewhere, because here any other code is the expected outcome.
        int32_t code = 0;
        const std::string result(evaluate_at(x, nullptr, &code, "x", "x+1"));
        EXPECT_NE(code, 0) << x;
        EXPECT_FALSE(result.empty()) << x;
    }
}

TEST_F(EvaluateAt, SubstitutionCountsTowardTheNestingBound) {
    // The 1000 written pairs and the pair put around the value of x make 1001 levels.
    const std::string text = std::string(1000, '(') + "x" + std::string(1000, ')');
    int32_t code = 0;
    EXPECT_EQ(evaluate_at(1, nullptr, &code, "x", text), "Ausdruck zu tief verschachtelt");
    EXPECT_EQ(code, 20);
}

struct ClassCase {
    std::string expression;
    int32_t code;
    std::string result;  // empty for a point without value

    friend std::ostream& operator<<(std::ostream& out, const ClassCase& c) {
        return out << '"' << c.expression << '"';
    }
};

class ResultClass : public testing::TestWithParam<ClassCase> {
  protected:
    void SetUp() override { reset_engine(); }
};

// In these cases the codes 11 to 19 come with an empty text, and 1, 6 and 8 with a message.
TEST_P(ResultClass, NoValueCodesGiveAnEmptyTextOthersTheirMessage) {
    double value = 0;
    int32_t code = -1;
    EXPECT_EQ(evaluate_at(0, &value, &code, "x", GetParam().expression), GetParam().result);
    EXPECT_EQ(code, GetParam().code);
}

// All cases run at x = 0, so "(-8)^(x+0.5)" is a root of a negative number and "x^0" is 0^0. In
// "log(2,x+1)" the second argument is the base, here 1. The \xFC in the expected message is a
// single Latin-1 byte, not UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Codes, ResultClass,
    testing::Values(ClassCase{"(-8)^(x+0.5)", 11, ""}, ClassCase{"1/x", 12, ""},
                    ClassCase{"x^0", 13, ""}, ClassCase{"log(x)", 15, ""},
                    ClassCase{"log(2,x+1)", 16, ""}, ClassCase{"sin(x+3e16)", 17, ""},
                    ClassCase{"tan(x+pi/2)", 18, ""}, ClassCase{"asin(x+2)", 19, ""},
                    // A square root of a negative number is a gap, like a logarithm of one.
                    ClassCase{"sqrt(x-1)", 14, ""}, ClassCase{"x+", 1, "Syntaxfehler"},
                    ClassCase{"foo(x)", 6, "Unbekannte Funktion: foo"},
                    ClassCase{"1.+x", 8,
                              "Ung\xFC"
                              "ltige Dezimalzahl"},
                    ClassCase{"x+1", 0, "1"}));

TEST(ValueAt, GivesZeroForEveryCode) {
    reset_engine();
    // This call only sets the function that value_at then uses; its own result does not matter.
    evaluate_at(0, nullptr, nullptr, "x", "1/x");
    // 1/0 has code 12, but value_at returns no code, so its caller cannot tell this 0 from a real
    // zero of the function.
    EXPECT_EQ(value_at(0), 0.0);
    EXPECT_EQ(value_at(4), 0.25);
    evaluate_at(0, nullptr, nullptr, "x", "sqrt(x)");
    EXPECT_EQ(value_at(-1), 0.0);
    evaluate_at(0, nullptr, nullptr, "x", "x+1");
    EXPECT_EQ(value_at(1), 2.0);
}

}  // namespace
}  // namespace schnittpunkt
