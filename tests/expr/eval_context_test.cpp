/*
 * Checks the error state that evaluations share through eval_context(): a code that the next
 * record replaces, and a detail text that error_message works into some of its messages. Both
 * outlive the call that set them, so the two fixtures start from reset_engine. The last test needs
 * no state and checks which codes means_no_value accepts.
 */
#include "expr/eval_context.h"

#include <gtest/gtest.h>

#include <ostream>

#include "expr/error_code.h"
#include "expr/tokenizer.h"
#include "functions/engine_state.h"
#include "functions/evaluate_at.h"
#include "printable_text.h"

namespace schnittpunkt {
namespace {

class EvalContextTest : public testing::Test {
  protected:
    void SetUp() override { reset_engine(); }
};

// record_error ranks nothing: 12 replaces 5, and 0 clears. A caller whose code must not displace
// an earlier one has to check for that before recording.
TEST_F(EvalContextTest, ErrorCodeIsOverwrittenAndCleared) {
    EvalContext& context = eval_context();
    context.record_error(5);
    EXPECT_EQ(context.error_code(), 5);
    context.record_error(12);
    EXPECT_EQ(context.error_code(), 12);
    context.record_error(0);
    EXPECT_EQ(context.error_code(), 0);
    EXPECT_FALSE(context.error_recorded());
}

TEST_F(EvalContextTest, DetailIsReplacedButNeverCleared) {
    EvalContext& context = eval_context();
    context.set_error_detail("==");
    EXPECT_EQ(context.error_detail(), "==");
    context.set_error_detail("");
    EXPECT_EQ(context.error_detail(), "==");
    context.set_error_detail("foo");
    EXPECT_EQ(context.error_detail(), "foo");
}

TEST_F(EvalContextTest, ResetReturnsToTheStartState) {
    eval_context().record_error(7);
    eval_context().set_error_detail("foo");
    // Gives the remembered variable, expression and substituted text a content; without this call
    // their checks below would pass even if reset_engine left them alone.
    evaluate_at(1.0, nullptr, nullptr, "x", "x+1");
    reset_engine();
    EXPECT_EQ(eval_context().error_code(), 0);
    EXPECT_EQ(eval_context().error_detail(), "");
    EXPECT_EQ(eval_context().cursor(), 0);
    EXPECT_EQ(engine_state().remembered_variable(), "");
    EXPECT_EQ(engine_state().remembered_expression(), "");
    EXPECT_EQ(last_substituted_text(), "");
}

struct MessageCase {
    int32_t code;
    std::string detail;
    std::string message;

    friend std::ostream& operator<<(std::ostream& out, const MessageCase& c) {
        return out << c.code << ' ' << printable_text(c.detail);
    }
};

class ErrorMessage : public testing::TestWithParam<MessageCase> {
  protected:
    // Rows with an empty detail depend on this: set_error_detail("") keeps the stored text, so the
    // detail of the row before would otherwise still be there.
    void SetUp() override { reset_engine(); }
};

TEST_P(ErrorMessage, PutsTheDetailWhereTheMessageWantsIt) {
    eval_context().set_error_detail(GetParam().detail);
    EXPECT_EQ(error_message(GetParam().code), GetParam().message);
}

// Codes 2 and 20 get the detail "x" to show that their messages leave it out. Numbers outside 1 to
// 20 give an empty message, whatever the detail.
INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorMessage,
    testing::Values(MessageCase{1, "", "Syntaxfehler"}, MessageCase{2, "x", "Operator fehlt"},
                    MessageCase{3, "", ") fehlt"}, MessageCase{4, "", "( fehlt"},
                    MessageCase{5, "==", "Unbekannter Operator: =="},
                    MessageCase{6, "foo", "Unbekannte Funktion: foo"},
                    MessageCase{7, "foo", "Unbekannte Konstante: foo"},
                    MessageCase{8, "",
                                "Ung\xFC"
                                "ltige Dezimalzahl"},
                    MessageCase{9, "",
                                "Ung\xFC"
                                "ltige Hexadezimalzahl"},
                    MessageCase{10, "sqrt", "sqrt(): Falsche Parameteranzahl"},
                    MessageCase{11, "", "Negative Basis mit gebrochenem Exponenten"},
                    MessageCase{12, "", "Division durch Null"},
                    MessageCase{13, "", "Null hoch Null ist nicht definiert"},
                    MessageCase{14, "", "Quadratwurzel aus negativer Zahl"},
                    MessageCase{15, "", "Logarithmus aus Zahl <= 0"},
                    MessageCase{16, "", "Logarithmus zu Basis <= 0 oder 1"},
                    MessageCase{17, "sin", "sin(): Argument zu gro\xDF"},
                    MessageCase{18, "tan", "Tan(): Argument = Pi/2 + i * Pi"},
                    MessageCase{19, "asin", "asin(): Abs(Argument) > 1"},
                    MessageCase{20, "x", "Ausdruck zu tief verschachtelt"}, MessageCase{0, "x", ""},
                    MessageCase{21, "x", ""}, MessageCase{-1, "x", ""}));

TEST(ErrorClasses, OnlyTheNoValueCodesMakeAGap) {
    // Runs one past each end of the codes 0 to 20. The neighbours of the gap range count as well:
    // 10, a wrong argument count, and 20, too deep nesting, must stay errors.
    for (int32_t code = -1; code <= 21; ++code) {
        // A square root of a negative number (14) is a gap too, like a logarithm of one.
        const bool gap = code >= 11 && code <= 19;
        EXPECT_EQ(means_no_value(code), gap) << code;
    }
}

}  // namespace
}  // namespace schnittpunkt
