#include "expr/error_location.h"

#include <cstdint>
#include <string>

#include "expr/error_code.h"
#include "expr/eval_context.h"
#include "expr/evaluate.h"
#include "expr/lower_case.h"

namespace schnittpunkt {
namespace {

// The tokens of the evaluation just made, which view into the text it evaluated.
class Tokens {
  public:
    Tokens(const TokenList& list, std::string_view text) : list_(list), text_(text) {}

    int32_t count() const { return static_cast<int32_t>(list_.token_count()); }
    const Token& at(int32_t index) const { return list_[static_cast<size_t>(index)]; }
    bool is(int32_t index, char c) const {
        return index >= 0 && index < count() && at(index).single == c;
    }

    // The token at index, or the last token when index lies on the end markers.
    std::optional<TextSpan> span_at_or_before(int32_t index) const {
        if (count() == 0) return TextSpan{text_.size(), text_.size()};
        return span(index < count() ? index : count() - 1);
    }
    TextSpan span(int32_t index) const {
        const std::string_view token = at(index).text;
        const size_t begin = static_cast<size_t>(token.data() - text_.data());
        return TextSpan{begin, begin + token.size()};
    }

    // The "(" left open before index: the first one, going back, that no ")" in between closes.
    std::optional<int32_t> open_paren_before(int32_t index) const {
        int depth = 0;
        for (int32_t i = std::min(index, count()) - 1; i >= 0; --i) {
            if (is(i, ')')) ++depth;
            if (is(i, '(') && depth-- == 0) return i;
        }
        return std::nullopt;
    }

    // Going back from before index, the first token with this text on the level of index.
    std::optional<int32_t> operator_before(int32_t index, std::string_view text) const {
        int depth = 0;
        for (int32_t i = std::min(index, count()) - 1; i >= 0; --i) {
            if (is(i, ')')) ++depth;
            if (is(i, '(')) --depth;
            if (depth <= 0 && at(i).text == text) return i;
        }
        return std::nullopt;
    }

  private:
    const TokenList& list_;
    std::string_view text_;
};

bool recorded_by_function(int32_t code) {
    switch (code) {
        case ErrorUnknownFunction:
        case ErrorArgumentCount:
        case ErrorSqrtNegative:
        case ErrorLogNonPositive:
        case ErrorLogBase:
        case ErrorArgumentTooLarge:
        case ErrorTanPole:
        case ErrorAbsAboveOne:
            return true;
        default:
            return false;
    }
}

// The cursor stood just past the call, so the name is the token before its "(": past a ")" of
// the call's own, or past whatever stood in its place.
std::optional<TextSpan> function_name(const Tokens& tokens, int32_t cursor) {
    int32_t before = cursor - 1;
    if (tokens.is(before, ')')) --before;
    const std::optional<int32_t> open = tokens.open_paren_before(before + 1);
    if (!open || *open == 0) return tokens.span_at_or_before(cursor);
    return tokens.span(*open - 1);
}

std::optional<TextSpan> blamed_token(const Tokens& tokens, int32_t code, int32_t cursor) {
    if (recorded_by_function(code)) return function_name(tokens, cursor);
    switch (code) {
        case ErrorMissingCloseParen: {
            const std::optional<int32_t> open = tokens.open_paren_before(cursor);
            return open ? tokens.span(*open) : tokens.span_at_or_before(cursor);
        }
        case ErrorUnknownConstant:  // the cursor stood past the name, or past the literal
        case ErrorBadHex:
            return tokens.span_at_or_before(cursor - 1);
        case ErrorUnknownOperator:
        case ErrorNegativeBase:
        case ErrorDivisionByZero:
        case ErrorZeroPowerZero: {
            // An operator fails after its right operand was read; a token that follows an
            // operand and means nothing is blamed where it stands.
            const std::string detail(eval_context().error_detail());
            if (code == ErrorUnknownOperator && cursor < tokens.count() &&
                tokens.at(cursor).text == detail) {
                return tokens.span(cursor);
            }
            const std::string_view op = code == ErrorUnknownOperator  ? std::string_view(detail)
                                        : code == ErrorDivisionByZero ? std::string_view("/")
                                                                      : std::string_view("^");
            std::optional<int32_t> found = tokens.operator_before(cursor, op);
            if (!found && code == ErrorDivisionByZero) found = tokens.operator_before(cursor, ":");
            return found ? tokens.span(*found) : tokens.span_at_or_before(cursor);
        }
        case ErrorNestingTooDeep:
            return std::nullopt;
        default:
            return tokens.span_at_or_before(cursor);
    }
}

}  // namespace

std::optional<TextSpan> locate_error(std::string_view text) {
    // Lower-cased here, so that the tokens view into this copy (of the same length).
    const std::string lowered = lower_case(text);
    EvalContext& context = eval_context();
    int32_t cursor_at_error = 0;
    context.error_cursor_out = &cursor_at_error;
    int32_t code = 0;
    evaluate_expression(lowered, nullptr, &code);
    context.error_cursor_out = nullptr;
    const Tokens tokens(context.tokens, lowered);
    if (code != 0) return blamed_token(tokens, code, cursor_at_error);
    const int32_t cursor = context.cursor();
    if (tokens.is(cursor, ')') || tokens.is(cursor, ',')) return tokens.span(cursor);
    return std::nullopt;
}

}  // namespace schnittpunkt
