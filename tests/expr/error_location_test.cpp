#include "expr/error_location.h"

#include <gtest/gtest.h>

#include <string>

#include "expr/eval_context.h"
#include "functions/engine_state.h"

namespace schnittpunkt {
namespace {

// The text with the blamed bytes in brackets: "[sqrt](-1)"; no brackets: nothing blamed.
struct LocationCase {
    const char* marked;
};

void PrintTo(const LocationCase& c, std::ostream* out) {
    *out << '"' << c.marked << '"';
}

std::string without_marks(std::string_view marked) {
    std::string text;
    for (const char c : marked) {
        if (c != '[' && c != ']') text += c;
    }
    return text;
}

std::optional<TextSpan> marked_span(std::string_view marked) {
    const size_t open = marked.find('[');
    if (open == std::string_view::npos) return std::nullopt;
    return TextSpan{open, marked.find(']') - 1};
}

class LocateError : public testing::TestWithParam<LocationCase> {};

TEST_P(LocateError, BlamesTheTokenBehindTheMessage) {
    reset_engine();
    const std::string_view marked = GetParam().marked;
    EXPECT_EQ(locate_error(without_marks(marked)), marked_span(marked));
}

INSTANTIATE_TEST_SUITE_P(
    Tokens, LocateError,
    testing::Values(
        // A function's own check, a function that does not exist, a wrong argument count.
        LocationCase{"[sqrt](-1)"}, LocationCase{"[foo](1)"}, LocationCase{"[sin](1,2)"},
        LocationCase{"[SQRT]((0)-1)"}, LocationCase{"sqrt(4)+[sqrt](-1)"},
        LocationCase{"[sqrt](sqrt(4)-3)"}, LocationCase{"1+[log](2,(-1))"},
        // The function's check overwrites the missing ")".
        LocationCase{"[sqrt](-1"},
        // Names and literals the cursor has passed.
        LocationCase{"2+[foo]*3"}, LocationCase{"[$]"}, LocationCase{"1+[$]g"},
        // A ")" missing: the "(" it leaves open.
        LocationCase{"sin[(]1"}, LocationCase{"[(]1+(2)"}, LocationCase{"((1)+[(]2"},
        // Where the parser stood, or the last token at the end.
        LocationCase{"1[+]"}, LocationCase{"1+[*]2"}, LocationCase{"2 [3]"}, LocationCase{"2[y]"},
        LocationCase{"2[#]"}, LocationCase{"[)]"}, LocationCase{"1.[x]"}, LocationCase{"2e5[x]"},
        LocationCase{"[]"}, LocationCase{"   []"},
        // A failing operator.
        LocationCase{"1[=<]2"}, LocationCase{"(1+2)[/](1-1)"}, LocationCase{"1[:]0"},
        LocationCase{"0[^]0"},
        // The ")" or "," left over without a code.
        LocationCase{"1[)]"}, LocationCase{"(1)[)])"}, LocationCase{"1[,]2"},
        // Nothing to blame.
        LocationCase{"1+1"}, LocationCase{"sqrt(4)"}));

TEST(LocateError, NestingTooDeepBlamesNothing) {
    EXPECT_EQ(locate_error(std::string(1001, '(') + "1"), std::nullopt);
}

TEST(LocateError, LeavesThePointEvaluationWithoutAPosition) {
    locate_error("foo");
    EXPECT_EQ(eval_context().error_cursor_out, nullptr);
}

}  // namespace
}  // namespace schnittpunkt
