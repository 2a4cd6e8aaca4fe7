/*
 * Feeds expression texts to the evaluator and checks what comes back: result text, error code,
 * value and, for some errors, the detail. The tables share one test body; the tests after them
 * call evaluate_expression directly for random decimals, for state that outlives an evaluation and
 * for the lifetime of the returned view. Text and code are separate answers: a leftover ")" gives
 * a message with code 0. An error does not always zero the value either: "5/0" leaves 5.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine_case.h"

namespace schnittpunkt {
namespace {

using C = EngineCase;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kPi = std::bit_cast<double>(uint64_t{0x400921FB54442D18});
// One unit in the last place above the double nearest to e, which ends in 69, so M_E would not
// match. The two "e=" rows under Literals hold the engine to these same bits.
constexpr double kE = std::bit_cast<double>(uint64_t{0x4005BF0A8B14576A});
const std::string kSyntax = "Syntaxfehler";
const std::string kMissingOperator = "Operator fehlt";
// Messages are Windows-1252 bytes, where 0xFC is the u umlaut; a UTF-8 literal would not compare
// equal.
const std::string kBadDecimal =
    "Ung\xFC"
    "ltige Dezimalzahl";
const std::string kBadHex =
    "Ung\xFC"
    "ltige Hexadezimalzahl";
const std::string kDivision = "Division durch Null";

// A row gives text, result text, code, value and detail in this order, and may stop after the
// code, as "1/3" does.
TEST_P(EvaluationTable, GivesResultTextCodeAndValue) {
    expect_evaluation(GetParam());
}

// "^" groups from the right: 2^3^2 is 2^9 = 512, not 8^2 = 64. Comparisons yield 1 or 0 and group
// from the left: 1<2<3 becomes 1<3, so 1, while 1<(2<3) would be 1<1, so 0.
INSTANTIATE_TEST_SUITE_P(Precedence, EvaluationTable,
                         testing::Values(C{"1+2*3", "7", 0, 7.0}, C{"2^3^2", "512", 0, 512.0},
                                         C{"(-2)^2", "4", 0, 4.0}, C{"2-3-4", "-5", 0, -5.0},
                                         C{"1<2<3", "1", 0, 1.0}, C{"3>2=1", "1", 0, 1.0},
                                         C{"1+2<4", "1", 0, 1.0}, C{"2*3^2", "18", 0, 18.0},
                                         C{"sin (0)+max(1,2,3)", "3", 0, 3.0},
                                         C{"((1+2)*(3))", "9", 0, 9.0}));

// Blanks may split a number. An "e" with digits after a finished operand scales it by a power of
// ten, even after ")" or a constant: "pi e2" is pi * 100. Standing alone, "e" is the constant.
INSTANTIATE_TEST_SUITE_P(
    Literals, EvaluationTable,
    testing::Values(C{"1.5", "1.5", 0, 1.5}, C{"1 . 5", "1.5", 0, 1.5},
                    C{"0.1+0.2", "0.3", 0, 0.1 + 0.2}, C{"1.e5", "100000", 0, 1e5},
                    C{"1.e-2", "0.01", 0}, C{"1.5e3", "1500", 0, 1500.0},
                    C{"2e5", "200000", 0, 2e5}, C{"2e+5", "200000", 0, 2e5},
                    C{"2 e 5", "200000", 0, 2e5}, C{"(2)e3", "2000", 0, 2000.0},
                    C{"pi e2", "314.159265359", 0, kPi * 100}, C{"$ff", "255", 0, 255.0},
                    C{"$FF", "255", 0, 255.0}, C{"pi", "3.1415926536", 0, kPi},
                    C{"e", "2.7182818285", 0, kE}, C{"E", "2.7182818285", 0, kE},
                    C{"e=2.7182818284590455", "1", 0, 1.0}, C{"e=2.718281828459045", "0", 0, 0.0},
                    C{"PI*2", "6.2831853072", 0, 2 * kPi}));

// Overflow is a result, not an error: infinity comes back with code 0. A negative base takes whole
// exponents up to 2147483647; one more gives code 11 in the Errors table. "-0-0" and "-0+-0" must
// give 0, although adding two negative zeros as doubles gives -0.
INSTANTIATE_TEST_SUITE_P(
    Operators, EvaluationTable,
    testing::Values(C{"1<2", "1", 0, 1.0}, C{"2<1", "0", 0, 0.0}, C{"1=1", "1", 0, 1.0},
                    C{"1<>1", "0", 0, 0.0}, C{"1<=1", "1", 0, 1.0}, C{"2>=3", "0", 0, 0.0},
                    C{"2>1", "1", 0, 1.0}, C{"5:2", "2.5", 0, 2.5}, C{"2^0.5", "1.4142135624", 0},
                    C{"(-8)^3", "-512", 0, -512.0}, C{"(-2)^2147483647", "-1.#INF", 0, -kInf},
                    C{"-0", "-0", 0, -0.0}, C{"-0-0", "0", 0, 0.0}, C{"-0+-0", "0", 0, 0.0},
                    C{"-0*1", "-0", 0, -0.0}, C{"1e400", "1.#INF", 0, kInf},
                    C{"-1e400", "-1.#INF", 0, -kInf}, C{"1e308*10", "1.#INF", 0, kInf}));

// Results are written without an exponent, rounded to ten decimals and without trailing zeros, so
// 1e-11 shows as "0" and -1e-11 keeps its sign as "-0". A ")" or "," left over after a complete
// expression changes the text alone: the code stays 0 and the value stays 1.
INSTANTIATE_TEST_SUITE_P(
    ResultTexts, EvaluationTable,
    testing::Values(C{"1+1", "2", 0, 2.0}, C{"1/3", "0.3333333333", 0}, C{"2/3", "0.6666666667", 0},
                    C{"100", "100", 0}, C{"-0.25", "-0.25", 0},
                    C{"1e20", "100000000000000000000", 0}, C{"0", "0", 0, 0.0}, C{"1e-11", "0", 0},
                    C{"-1e-11", "-0", 0}, C{"1)", "( fehlt", 0, 1.0}, C{"(1))", "( fehlt", 0, 1.0},
                    C{"1,2", kSyntax, 0, 1.0}, C{"", kSyntax, 1, 0.0}, C{"   ", kSyntax, 1, 0.0}));

// "<=", ">=" and "<>" exist, but "=<" and "=>" are unknown operators. A tab is not skipped like a
// blank. A number must start with a digit, so ".5" fails here although read_decimal accepts it. 0
// to a negative power counts as a division by zero, and names appear in lower case in the detail.
INSTANTIATE_TEST_SUITE_P(
    Errors, EvaluationTable,
    testing::Values(
        C{"1.", kBadDecimal, 8, 0.0}, C{"1.x", kBadDecimal, 8, 0.0}, C{".5", kSyntax, 1, 0.0},
        C{"1.e", kMissingOperator, 2, 0.0}, C{"1.e+", kMissingOperator, 2, 0.0},
        C{"2e", kMissingOperator, 2, 2.0}, C{"2e+x", kMissingOperator, 2, 2.0},
        C{"$", kBadHex, 9, 0.0}, C{"2 3", kMissingOperator, 2, 2.0}, C{"2x", kMissingOperator, 2},
        C{"2(3)", kMissingOperator, 2}, C{"(1)(2)", kMissingOperator, 2},
        C{"pi pi", kMissingOperator, 2}, C{"2$1", kMissingOperator, 2},
        C{"1==2", "Unbekannter Operator: ==", 5, 1.0, "=="},
        C{"1=>2", "Unbekannter Operator: =>", 5, 1.0, "=>"},
        C{"1<<2", "Unbekannter Operator: <<", 5, 1.0, "<<"},
        C{"2#3", "Unbekannter Operator: #", 5, 2.0, "#"},
        C{"1\t2", "Unbekannter Operator: \t", 5, 1.0, "\t"},
        C{"1=<2", "Unbekannter Operator: =<", 5, 1.0, "=<"}, C{"(1+2", ") fehlt", 3, 3.0},
        C{"sin(0", ") fehlt", 3, 0.0}, C{"()", kSyntax, 1, 0.0}, C{"*2", kSyntax, 1, 0.0},
        C{"\xC4", kSyntax, 1, 0.0}, C{"x", "Unbekannte Konstante: x", 7, 0.0, "x"},
        C{"sin", "Unbekannte Konstante: sin", 7, 0.0, "sin"},
        C{"Foo", "Unbekannte Konstante: foo", 7, 0.0, "foo"}, C{"1/0", kDivision, 12, 1.0},
        C{"5/0", kDivision, 12, 5.0}, C{"0/0", kDivision, 12, 0.0},
        C{"5:(1-1)", kDivision, 12, 5.0}, C{"0^0", "Null hoch Null ist nicht definiert", 13, 0.0},
        C{"0^(-1)", kDivision, 12, 0.0},
        C{"(-8)^(1/3)", "Negative Basis mit gebrochenem Exponenten", 11, -8.0},
        C{"(-2)^2147483648", "Negative Basis mit gebrochenem Exponenten", 11, -2.0},
        C{"(-2)^(1e400)", "Negative Basis mit gebrochenem Exponenten", 11, -2.0}));

// Codes 1, 7, 8, 9 and the function codes overwrite; 3, the follow check and the operators
// only fill an empty slot.
INSTANTIATE_TEST_SUITE_P(WhichCodeSurvives, EvaluationTable,
                         testing::Values(C{"1/0+5", kDivision, 12, 1.0},
                                         C{"foo+1/0", "Unbekannte Konstante: foo", 7},
                                         C{"1/0+foo", "Unbekannte Konstante: foo", 7, 1.0},
                                         C{"(1+foo", "Unbekannte Konstante: foo", 7},
                                         C{"1/0+1.", kBadDecimal, 8}, C{"1/0+$", kBadHex, 9},
                                         C{"foo 2", "Unbekannte Konstante: foo", 7},
                                         C{"1/0 2", kMissingOperator, 2}, C{"(1/0", kDivision, 12},
                                         C{"1/0+sqrt(-1)", "Quadratwurzel aus negativer Zahl", 14},
                                         C{"sqrt(-1)+1/0", "Quadratwurzel aus negativer Zahl", 14},
                                         C{"max()", kSyntax, 1, 0.0}, C{"max(1,)", kSyntax, 1, 1.0},
                                         C{"min(5,)", kSyntax, 1, 0.0},
                                         C{"sqrt(1,foo)", "sqrt(): Falsche Parameteranzahl", 10},
                                         C{"1< =2", kSyntax, 1}));

// 8/2*2 is (8/2)*2 = 8; grouped from the right it would be 2. In "2/0*0" the value stays 2: the
// product after the failed division must not turn it into 0.
INSTANTIATE_TEST_SUITE_P(MultiplicativeChainsGroupLeftToRight, EvaluationTable,
                         testing::Values(C{"8/2/2", "2", 0, 2.0}, C{"8/2*2", "8", 0, 8.0},
                                         C{"2/3/4", "0.1666666667", 0, (2.0 / 3.0) / 4.0},
                                         C{"1/2*4", "2", 0, 2.0}, C{"8:2:2", "2", 0, 2.0},
                                         C{"2*3/4", "1.5", 0, 1.5},
                                         C{"2/0*0", kDivision, 12, 2.0}));

// A sign before a base applies after the power: -2^2 is -(2^2) = -4. The same holds inside an
// exponent: 2^-1^2 is 2^(-(1^2)) = 0.5, where (-1)^2 would give 2. A lone "-" negates the 0 of its
// missing operand, hence -0.0.
INSTANTIATE_TEST_SUITE_P(
    SignsApplyToTheirOperand, EvaluationTable,
    testing::Values(C{"2^-3", "0.125", 0, 0.125}, C{"2--3", "5", 0, 5.0}, C{"2-+3", "-1", 0, -1.0},
                    C{"--3", "3", 0, 3.0}, C{"-+3", "-3", 0, -3.0}, C{"2*-3", "-6", 0, -6.0},
                    C{"2/-3/4", "-0.1666666667", 0, (2.0 / -3.0) / 4.0}, C{"-2^2", "-4", 0, -4.0},
                    C{"2^-1^2", "0.5", 0, 0.5}, C{"2^--2", "4", 0, 4.0}, C{"2+-3", "-1", 0, -1.0},
                    C{"--0", "0", 0, 0.0}, C{"---0", "-0", 0, -0.0}, C{"-(-0)", "0", 0, 0.0},
                    C{"0^-1", kDivision, 12, 0.0}, C{"1<-2", "0", 0, 0.0}, C{"-", kSyntax, 1, -0.0},
                    C{"2^", kSyntax, 1, 2.0}, C{"2*", kSyntax, 1, 2.0}));

// After an exponent an operator, ")" or "," has to follow, so "2e5e3" does not scale twice and
// keeps 2e5. The expected value of the "e-3" row is written as a product because that need not
// round to the same double as the literal 0.000123.
INSTANTIATE_TEST_SUITE_P(
    TokenAfterAnExponentIsChecked, EvaluationTable,
    testing::Values(C{"2e5x", kMissingOperator, 2, 2e5}, C{"2e5 3", kMissingOperator, 2, 2e5},
                    C{"2e5(1)", kMissingOperator, 2, 2e5}, C{"2e5e3", kMissingOperator, 2, 2e5},
                    C{"2e5$1", kMissingOperator, 2, 2e5},
                    C{"2e5#", "Unbekannter Operator: #", 5, 2e5, "#"},
                    C{"1.5e3==1", "Unbekannter Operator: ==", 5, 1500.0, "=="},
                    C{"2e5+1", "200001", 0, 200001.0}, C{"(2e5)", "200000", 0, 2e5},
                    C{"2e5)", "( fehlt", 0, 2e5}, C{"max(2e5,1)", "200000", 0, 2e5},
                    C{"(1.0000000000e7)", "10000000", 0, 1e7},
                    C{"(0.1230000000e-3)", "0.000123", 0, 0.123 * std::pow(10.0, -3.0)},
                    C{"(-1.0000000000e-3)", "-0.001", 0}));

// Decimal integers become the nearest double instead of wrapping at 64 bits: 2^53 + 1 reads as
// 2^53. Hexadecimal ones are 64-bit two's complement, so sixteen f give -1. Leading zeros do not
// count towards the sixteen digits, but a seventeenth significant digit is code 9.
INSTANTIATE_TEST_SUITE_P(
    IntegerLiteralsNeverWrap, EvaluationTable,
    testing::Values(
        C{"99999999999999999999", "100000000000000000000", 0, 1e20},
        C{"18446744073709551616", "18446744073709551616", 0, 18446744073709551616.0},
        C{"9223372036854775807", "9223372036854775808", 0, 9223372036854775807.0},
        C{"9007199254740993", "9007199254740992", 0, 9007199254740992.0},
        C{"1e99999999999999999999", "1.#INF", 0, kInf}, C{"2e-99999999999999999999", "0", 0, 0.0},
        C{"1" + std::string(400, '0'), "1.#INF", 0, kInf},
        C{"0." + std::string(400, '0') + "1", "0", 0, 0.0}, C{"$ffffffffffffffff", "-1", 0, -1.0},
        C{"$0000000000000000ff", "255", 0, 255.0},
        C{"$8000000000000000", "-9223372036854775808", 0, -9223372036854775808.0},
        C{"$10000000000000000", kBadHex, 9, 0.0}, C{"$10000000000000000+1", kBadHex, 9, 0.0}));

// 1e400-1e400 is infinity minus infinity, a NaN, and no error is raised. ">=" must therefore not
// be computed as the opposite of "<", which would give 1 here.
INSTANTIATE_TEST_SUITE_P(ComparisonsWithNanFollowIeee, EvaluationTable,
                         testing::Values(C{"(1e400-1e400)>1", "0", 0, 0.0},
                                         C{"(1e400-1e400)<1", "0", 0, 0.0},
                                         C{"(1e400-1e400)=(1e400-1e400)", "0", 0, 0.0},
                                         C{"(1e400-1e400)>=1", "0", 0, 0.0},
                                         C{"(1e400-1e400)<=1", "0", 0, 0.0},
                                         C{"1<>(1e400-1e400)", "1", 0, 1.0}));

// Closes one ")" per repetition, so open must contain exactly one "(": nested(2, "sin(", "0")
// gives "sin(sin(0))".
std::string nested(int depth, const std::string& open, const std::string& inner) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    text.append(depth, ')');
    return text;
}

const std::string kTooDeep = "Ausdruck zu tief verschachtelt";

// 1000 open levels pass and 1001 fail, with function calls counted like plain parentheses. Code 20
// must also win over a "1/0" at the innermost level. The 5000 leading ")" must end in a plain
// syntax error.
INSTANTIATE_TEST_SUITE_P(NestingIsBounded, EvaluationTable,
                         testing::Values(C{nested(1000, "(", "1"), "1", 0, 1.0},
                                         C{nested(1001, "(", "1"), kTooDeep, 20, 0.0},
                                         C{nested(1000, "sin(", "0"), "0", 0, 0.0},
                                         C{nested(1001, "sin(", "0"), kTooDeep, 20, 0.0},
                                         C{nested(1001, "(", "1/0"), kTooDeep, 20, 0.0},
                                         C{std::string(1001, '('), kTooDeep, 20, 0.0},
                                         C{std::string(5000, ')') + std::string(1000, '(') + "1",
                                           kSyntax, 1, 0.0},
                                         C{[] {
                                               // The limit is on levels open at once, not on
                                               // parentheses in total: each "+(1)" closes its level
                                               // again, and the sum is 1 + 3000.
                                               std::string text = "1";
                                               for (int i = 0; i < 3000; ++i) text += "+(1)";
                                               return text;
                                           }(),
                                           "3001", 0, 3001.0}));

// A decimal fraction reads as atof reads it, whichever way the digits are split.
TEST_F(EngineTest, DecimalFractionsReadAsAtof) {
    // The fixed seed repeats the same texts on each run, so a failing one can be reproduced.
    std::mt19937_64 random(3);
    for (int i = 0; i < 20000; ++i) {
        const int integer_digits = 1 + static_cast<int>(random() % 12);
        // With up to 12 digits before the point and 20 after it, a text can hold more digits than
        // a 64-bit integer or a double can carry exactly.
        const int fraction_digits = 1 + static_cast<int>(random() % 20);
        std::string text;
        for (int d = 0; d < integer_digits; ++d) text += static_cast<char>('0' + random() % 10);
        text += '.';
        for (int d = 0; d < fraction_digits; ++d) text += static_cast<char>('0' + random() % 10);
        // Extra zeros at the end lengthen the digit string but must not change the value.
        if (random() % 4 == 0) text += std::string(random() % 6, '0');
        double value = 0;
        evaluate_expression(text, &value);
        // Exact equality, so an error in the last bit fails. strtod expects "." only under a
        // numeric locale that uses it, as the default "C" locale does.
        ASSERT_EQ(value, std::strtod(text.c_str(), nullptr)) << text;
    }
}

// The detail is not cleared between evaluations, so an error that failed to store its own would
// show the name or operator of the one before.
TEST_F(EngineTest, EachDetailBearingErrorStoresItsOwnDetail) {
    EXPECT_EQ(evaluate_expression("foo"), "Unbekannte Konstante: foo");
    EXPECT_EQ(evaluate_expression("1=<2"), "Unbekannter Operator: =<");
    EXPECT_EQ(evaluate_expression("sqrt(1,2)"), "sqrt(): Falsche Parameteranzahl");
}

TEST_F(EngineTest, DetailOutlivesTheEvaluationThatStoredIt) {
    evaluate_expression("foo");
    evaluate_expression("1+1");
    EXPECT_EQ(eval_context().error_detail(), "foo");
    EXPECT_EQ(eval_context().error_code(), 0);
}

TEST_F(EngineTest, OutputsAreOptional) {
    for (const char* text : {"1+1", "1/0", "foo", "1)"}) {
        // Copied into a string because the view returned is only good until the next evaluation,
        // which follows below.
        const std::string with(evaluate_expression(text, nullptr, nullptr));
        double value = 0;
        int32_t code = 0;
        EXPECT_EQ(with, evaluate_expression(text, &value, &code)) << text;
    }
}

TEST_F(EngineTest, ResultViewHoldsUntilTheNextEvaluation) {
    const std::string_view first = evaluate_expression("1+1");
    const std::string copy(first);
    EXPECT_EQ(first, copy);
    // From this call on, first must not be read again.
    EXPECT_EQ(evaluate_expression("Foo"), "Unbekannte Konstante: foo");
}

// The argument may be a view of the engine's own result text, so it has to be read before that
// text is overwritten. "( fehlt" then opens a parenthesis and meets the unknown name "fehlt";
// "Syntaxfehler" is itself read as a constant name.
TEST_F(EngineTest, ItsOwnResultTextCanBeEvaluatedAgain) {
    const std::string_view left_over = evaluate_expression("1+(2,3");
    EXPECT_EQ(left_over, ") fehlt");
    EXPECT_EQ(evaluate_expression(left_over), "Syntaxfehler");
    EXPECT_EQ(evaluate_expression(evaluate_expression("1)")), "Unbekannte Konstante: fehlt");
    EXPECT_EQ(evaluate_expression(evaluate_expression("2,")), "Unbekannte Konstante: syntaxfehler");
}

TEST(LowerCase, RaisesAsciiAndWindows1252Capitals) {
    EXPECT_EQ(lower_case("SIN(X)+$FF"), "sin(x)+$ff");
    // 0xC0 to 0xDE move up by 0x20, as 0xC4 to 0xE4. That includes 0xD7, the multiplication sign,
    // which turns into the division sign 0xF7.
    EXPECT_EQ(lower_case("\xC0\xC4\xD6\xD7\xDC\xDE"), "\xE0\xE4\xF6\xF7\xFC\xFE");
    // Bytes around the ranges stay: "@", "[", 0xBF, 0xDF (sharp s) and 0xFF.
    EXPECT_EQ(lower_case("@[\xBF\xDF\xFF\x8A"), "@[\xBF\xDF\xFF\x8A");
    EXPECT_EQ(lower_case(""), "");
}

}  // namespace
}  // namespace schnittpunkt
