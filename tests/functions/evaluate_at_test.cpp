#include "functions/evaluate_at.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "expr/eval_context.h"

namespace schnittpunkt {
namespace {

struct PointCase {
    double x;
    std::string substituted;

    friend std::ostream& operator<<(std::ostream& out, const PointCase& c) { return out << c.x; }
};

class PointText : public testing::TestWithParam<PointCase> {
protected:
    void SetUp() override { reset_engine(); }
};

TEST_P(PointText, WritesXAsTheEngineReadsIt) {
    double value = 0;
    int32_t code = -1;
    evaluate_at(GetParam().x, &value, &code, "x", "x");
    EXPECT_EQ(last_substituted_text(), GetParam().substituted);
    EXPECT_EQ(code, 0);
    // 16 or more significant digits read back exactly, the mantissa form to 10 decimals.
    EXPECT_NEAR(value, GetParam().x, std::fabs(GetParam().x) * 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PointText,
    testing::Values(PointCase{0.0, "(0.0000000000000000)"}, PointCase{-0.0, "(-0.0000000000000000)"},
                    PointCase{1.5, "(1.5000000000000000)"}, PointCase{-2.0, "(-2.0000000000000000)"},
                    PointCase{0.05, "(0.05000000000000000)"}, PointCase{0.0011, "(0.001100000000000000)"},
                    PointCase{-0.001, "(-1.0000000000e-3)"}, PointCase{0.000123, "(0.1230000000e-3)"},
                    PointCase{1234567.5, "(1234567.5000000000)"}, PointCase{9999999.0, "(9999999.0000000000)"},
                    PointCase{10000000.0, "(1.0000000000e7)"}, PointCase{123456789.0, "(1.2345678900e8)"},
                    PointCase{123456789.123, "(1.2345678912e8)"}, PointCase{1e300, "(1.0000000000e300)"},
                    PointCase{-2.5e-300, "(-0.2500000000e-299)"},
                    PointCase{4.9406564584124654e-324, "(0.4940656458e-323)"}));

TEST(PointText, FixedNotationReadsBackExactly) {
    reset_engine();
    for (const double x : {0.1, -0.7234567891234567, 3.141592653589793, 1234567.891, 0.00123456789}) {
        double value = 0;
        evaluate_at(x, &value, nullptr, "x", "x");
        EXPECT_EQ(value, x) << last_substituted_text();
    }
}

// The decimal exponent is log10|x| truncated toward zero, also right next to the powers of ten,
// where the text switches between 10 and 18 decimals and the mantissa form.
TEST(PointText, DecimalExponentAgreesWithTheLogarithm) {
    reset_engine();
    std::vector<double> centres;
    for (int k = -6; k <= 9; ++k) {
        const double power = std::pow(10.0, k);
        for (const double margin : {-1e-12, 0.0, 1e-12}) centres.push_back(power * (1 + margin));
    }
    for (const double centre : centres) {
        double x = centre;
        for (int step = 0; step < 200; ++step) x = std::nextafter(x, 0.0);
        for (int step = 0; step < 400; ++step, x = std::nextafter(x, 1e300)) {
            for (const double signed_x : {x, -x}) {
                const auto g = static_cast<int32_t>(std::trunc(std::log10(std::fabs(signed_x))));
                std::string expected = "(";
                char text[64];
                if (g >= -2 && g <= 6) {
                    snprintf(text, sizeof text, "%.*f", 16 - g, signed_x);
                } else {
                    snprintf(text, sizeof text, "%.10fe%d", signed_x * std::pow(10.0, -g), g);
                }
                expected += text;
                expected += ")";
                evaluate_at(signed_x, nullptr, nullptr, "x", "x");
                ASSERT_EQ(last_substituted_text(), expected) << signed_x;
            }
        }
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
    EXPECT_EQ(last_substituted_text(), "(0.0000000000000000)^2+1");
    EXPECT_EQ(value, 1.0);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(evaluate_at(2, &value, &code, "", ""), "5");
}

TEST_F(EvaluateAt, ReplacesInsideLongerIdentifiersToo) {
    int32_t code = -1;
    EXPECT_EQ(evaluate_at(1.5, nullptr, &code, "x", "max(x, 1)"), "Unbekannte Funktion: ma");
    EXPECT_EQ(last_substituted_text(), "ma(1.5000000000000000)((1.5000000000000000), 1)");
    EXPECT_EQ(code, 6);
}

TEST_F(EvaluateAt, MatchesLeftToRightWithoutOverlap) {
    evaluate_at(1, nullptr, nullptr, "aa", "aaa+aa");
    EXPECT_EQ(last_substituted_text(), "(1.0000000000000000)a+(1.0000000000000000)");
}

TEST_F(EvaluateAt, MatchingIsCaseSensitive) {
    int32_t code = -1;
    EXPECT_EQ(evaluate_at(1, nullptr, &code, "x", "X+1"), "Unbekannte Konstante: x");
    EXPECT_EQ(code, 7);
}

TEST_F(EvaluateAt, EmptyArgumentsKeepTheRememberedTexts) {
    evaluate_at(0, nullptr, nullptr, "x", "x*2");
    double value = 0;
    EXPECT_EQ(evaluate_at(3, &value, nullptr, "", ""), "6");
    evaluate_at(0, nullptr, nullptr, "", "x*3");
    EXPECT_EQ(evaluate_at(3, &value, nullptr, "", ""), "9");
    evaluate_at(0, nullptr, nullptr, "t", "");
    EXPECT_EQ(evaluate_at(3, &value, nullptr, "", ""), "Unbekannte Konstante: x");
}

TEST_F(EvaluateAt, WithoutAVariableTheExpressionIsEvaluatedUnchanged) {
    EXPECT_EQ(evaluate_at(5, nullptr, nullptr, "", "1+1"), "2");
    EXPECT_EQ(last_substituted_text(), "1+1");
}

TEST_F(EvaluateAt, LeftOverTokensStillGiveTheirMessage) {
    int32_t code = -1;
    EXPECT_EQ(evaluate_at(1, nullptr, &code, "x", "x)"), "( fehlt");
    EXPECT_EQ(code, 0);
}

TEST_F(EvaluateAt, NonFiniteXEndsInAMessage) {
    for (const double x : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()}) {
        int32_t code = 0;
        const std::string result(evaluate_at(x, nullptr, &code, "x", "x+1"));
        EXPECT_NE(code, 0) << x;
        EXPECT_FALSE(result.empty()) << x;
    }
}

TEST_F(EvaluateAt, SubstitutionCountsTowardTheNestingBound) {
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

TEST_P(ResultClass, NoValueCodesGiveAnEmptyTextOthersTheirMessage) {
    double value = 0;
    int32_t code = -1;
    EXPECT_EQ(evaluate_at(0, &value, &code, "x", GetParam().expression), GetParam().result);
    EXPECT_EQ(code, GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ResultClass,
    testing::Values(ClassCase{"(-8)^(x+0.5)", 11, ""}, ClassCase{"1/x", 12, ""},
                    ClassCase{"x^0", 13, ""}, ClassCase{"log(x)", 15, ""}, ClassCase{"log(2,x+1)", 16, ""},
                    ClassCase{"sin(x+3e16)", 17, ""}, ClassCase{"tan(x+pi/2)", 18, ""},
                    ClassCase{"asin(x+2)", 19, ""},
                    ClassCase{"sqrt(x-1)", 14, "Quadratwurzel aus negativer Zahl"},
                    ClassCase{"x+", 1, "Syntaxfehler"}, ClassCase{"foo(x)", 6, "Unbekannte Funktion: foo"},
                    ClassCase{"1.+x", 8, "Ung\xFC" "ltige Dezimalzahl"}, ClassCase{"x+1", 0, "1"}));

TEST(ValueAt, GivesZeroForEveryCode) {
    reset_engine();
    evaluate_at(0, nullptr, nullptr, "x", "1/x");
    EXPECT_EQ(value_at(0), 0.0);
    EXPECT_EQ(value_at(4), 0.25);
    evaluate_at(0, nullptr, nullptr, "x", "sqrt(x)");
    EXPECT_EQ(value_at(-1), 0.0);
    evaluate_at(0, nullptr, nullptr, "x", "x+1");
    EXPECT_EQ(value_at(1), 2.0);
}

}  // namespace
}  // namespace schnittpunkt
