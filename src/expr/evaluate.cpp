#include "expr/evaluate.h"

#include "expr/error_code.h"
#include "expr/eval_context.h"
#include "expr/format_number.h"
#include "expr/lower_case.h"
#include "expr/parser.h"
#include "expr/tokenizer.h"

namespace schnittpunkt {
namespace {

// Deeper nesting is refused before parsing, so no text can exhaust the stack.
constexpr int kMaxNesting = 1000;

bool nesting_too_deep(const TokenList& tokens) {
    return tokens.deepest_nesting() > kMaxNesting;
}

// The tokens view into the text while it is evaluated. A text without capitals (the usual case:
// evaluate_at's callers lower-case first) is tokenized as it stands, others after lower_case.
void tokenize_lowered(std::string_view text, EvalContext& context) {
    tokenize(text, context.tokens);
    if (!context.tokens.has_capital()) return;
    lower_case_into(text, context.lowered_text);
    tokenize(context.lowered_text, context.tokens);
}

// The text evaluated may be a view of the previous result, so the token at the cursor is
// looked at before the result buffer is overwritten.
void build_result_text(std::string& out, int32_t code, double value) {
    const EvalContext& context = eval_context();
    const char left_over = context.tokens[static_cast<size_t>(context.cursor)].single;
    const bool close_left = left_over == ')';
    const bool comma_left = left_over == ',';
    out.clear();
    if (code != 0) {
        append_error_message(out, code);
    } else if (close_left) {
        append_error_message(out, ErrorMissingOpenParen);
    } else if (comma_left) {
        append_error_message(out, ErrorSyntax);
    } else {
        append_formatted_number(out, value);
    }
}

// Tokenizing and parsing, shared by both doors; the code is left in the context.
inline double evaluate_text(std::string_view text) {
    EvalContext& context = eval_context();
    tokenize_lowered(text, context);
    token_cursor(0, 0);
    eval_error(0);
    double value = 0.0;
    if (nesting_too_deep(context.tokens)) {
        eval_error(ErrorNestingTooDeep);
    } else {
        value = parse_comparison();
    }
    return value;
}

}  // namespace

double evaluate_value(std::string_view text, int32_t* error_out) {
    const double value = evaluate_text(text);
    if (error_out) *error_out = eval_error(-1);
    return value;
}

std::string_view evaluate_expression(std::string_view text, double* value_out, int32_t* error_out) {
    const double value = evaluate_text(text);
    const int32_t code = eval_error(-1);
    if (value_out) *value_out = value;
    if (error_out) *error_out = code;
    EvalContext& context = eval_context();
    build_result_text(context.result_text, code, value);
    return context.result_text;
}

}  // namespace schnittpunkt
