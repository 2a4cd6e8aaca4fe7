/*
 * Feeds the evaluator hostile texts: random bytes, random mixtures of the language's own
 * characters, and very long or deeply nested expressions. The random texts only need to give some
 * result through expect_some_result, while the built ones have a known value or message. Each test
 * starts from a reset engine.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "expr/evaluate.h"
#include "functions/engine_state.h"

namespace schnittpunkt {
namespace {

// Every text ends in a number text or a message: never a crash, never an empty text.
void expect_some_result(const std::string& text) {
    // Starts outside the accepted range, so a call that leaves the code unwritten fails too.
    int32_t code = -1;
    const std::string_view result = evaluate_expression(text, nullptr, &code);
    // A failed ASSERT returns from this helper only; the calling test goes on with its next text.
    ASSERT_FALSE(result.empty());
    EXPECT_GE(code, 0);
    EXPECT_LE(code, 20);
}

class Robustness : public testing::Test {
  protected:
    void SetUp() override { reset_engine(); }
};

TEST_F(Robustness, OneMebibyteOfRandomBytes) {
    std::mt19937 random(1);
    std::string text(1 << 20, '\0');
    for (char& c : text) c = static_cast<char>(random());
    expect_some_result(text);
}

TEST_F(Robustness, RandomBytesOfTheLanguagesOwnCharacters) {
    const std::string alphabet = "0123456789.e$ff()+-*/:^<=>,pi sinmaxabc#";
    std::mt19937 random(2);
    for (int round = 0; round < 2000; ++round) {
        // Lengths run from 0 to 39, so the empty text is among them.
        std::string text(random() % 40, ' ');
        for (char& c : text) c = alphabet[random() % alphabet.size()];
        expect_some_result(text);
    }
    std::string long_text(1 << 20, ' ');
    for (char& c : long_text) c = alphabet[random() % alphabet.size()];
    expect_some_result(long_text);
}

TEST_F(Robustness, HundredThousandOpenParentheses) {
    EXPECT_EQ(evaluate_expression(std::string(100000, '(')), "Ausdruck zu tief verschachtelt");
    // Balanced this time, which shows that the depth is reported and not a missing parenthesis.
    EXPECT_EQ(evaluate_expression(std::string(100000, '(') + "1" + std::string(100000, ')')),
              "Ausdruck zu tief verschachtelt");
}

TEST_F(Robustness, HundredThousandLongPowerAndSignChains) {
    std::string power = "1";
    for (int i = 0; i < 100000; ++i) power += "^1";
    EXPECT_EQ(evaluate_expression(power), "1");
    std::string signed_power = "2";
    for (int i = 0; i < 100000; ++i) signed_power += "^-1";
    EXPECT_EQ(evaluate_expression(signed_power), "0.5");  // 2^(-(1^(-(1^...))))
    // An even number of signs cancels out; the odd number in the next line leaves one.
    EXPECT_EQ(evaluate_expression(std::string(100000, '-') + "3"), "3");
    EXPECT_EQ(evaluate_expression(std::string(100001, '-') + "3"), "-3");
    EXPECT_EQ(evaluate_expression(std::string(100000, '^')), "Syntaxfehler");
}

// The deepest nesting admitted, under each recursive path, must fit the default stack even in
// the sanitizer build, whose frames are larger.
TEST_F(Robustness, DeepestAdmittedNestingFitsTheStack) {
    std::string calls;
    // Each round opens two parentheses, 1000 in all. From the inside the values run -1, -2, -4,
    // -16, -65536 and then minus infinity, which is a value and records no code.
    for (int i = 0; i < 500; ++i) calls += "-max(2^-sum(";
    calls += "1";
    for (int i = 0; i < 500; ++i) calls += "),1)";
    int32_t code = -1;
    EXPECT_EQ(evaluate_expression(calls, nullptr, &code), "-1.#INF");  // -max(2^-v, 1) grows fast
    EXPECT_EQ(code, 0);
    std::string parentheses;
    // Innermost, -2^-(1+1) is -0.25; further out the values close in on -1, where -2^-(1-1) gives
    // -1 again.
    for (int i = 0; i < 1000; ++i) parentheses += "-2^-(1+";
    parentheses += "1";
    parentheses.append(1000, ')');
    EXPECT_EQ(evaluate_expression(parentheses, nullptr, &code), "-1");
    EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace schnittpunkt
