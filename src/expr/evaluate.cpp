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
void build_result_text(EvalContext& context, int32_t code, double value) {
    const char left_over = context.current_token().single;
    std::string& out = context.result_text;
    out.clear();
    if (code != 0) {
        append_error_message(out, code, context.error_detail());
    } else if (left_over == ')') {
        append_error_message(out, ErrorMissingOpenParen, {});
    } else if (left_over == ',') {
        append_error_message(out, ErrorSyntax, {});
    } else {
        append_formatted_number(out, value);
    }
}

// Tokenizing and parsing, shared by both doors; the code is left in the context.
inline double evaluate_text(EvalContext& context, std::string_view text) {
    tokenize_lowered(text, context);
    context.start_evaluation();
    if (nesting_too_deep(context.tokens)) {
        context.record_error(ErrorNestingTooDeep);
        return 0.0;
    }
    return parse_comparison(context);
}

}  // namespace

double evaluate_value(EvalContext& context, std::string_view text, int32_t* error_out) {
    const double value = evaluate_text(context, text);
    if (error_out) *error_out = context.error_code();
    return value;
}

std::string_view evaluate_expression(EvalContext& context, std::string_view text, double* value_out,
                                     int32_t* error_out) {
    const double value = evaluate_text(context, text);
    const int32_t code = context.error_code();
    if (value_out) *value_out = value;
    if (error_out) *error_out = code;
    build_result_text(context, code, value);
    return context.result_text;
}

double evaluate_value(std::string_view text, int32_t* error_out) {
    return evaluate_value(eval_context(), text, error_out);
}

std::string_view evaluate_expression(std::string_view text, double* value_out, int32_t* error_out) {
    return evaluate_expression(eval_context(), text, value_out, error_out);
}

}  // namespace schnittpunkt
