#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "expr/token.h"

namespace schnittpunkt {

// The expression engine's one process-wide state. The engine is not re-entrant: a built-in
// function must not start another evaluation. The buffers at the end are reused from one
// evaluation to the next, so a warm engine evaluates without touching the heap.
struct EvalContext {
    EvalContext();

    TokenList tokens;              // of the evaluation under way; views into the evaluated text
    int32_t cursor = 0;            // index into tokens of the current token
    int32_t error_code = 0;        // recorded so far in this evaluation, 0 for none
    std::string error_detail;      // never cleared, only replaced by a non-empty detail
    std::string_view scan_text;    // what next_token is scanning (a view: the owner keeps it alive)
    int32_t scan_pos = 0;          // 1-based position of the next character to look at
    std::string current_variable;  // remembered by evaluate_at
    std::string current_expression;   // remembered by evaluate_at
    uint64_t remembered_version = 0;  // changes whenever the two remembered texts may have

    std::string lowered_text;       // the evaluated text after lower_case, when it had capitals
    std::string result_text;        // the result text handed out by evaluate_expression
    std::string point_text;         // x as evaluate_at writes it into the expression
    std::string substituted_text;   // the text evaluate_at handed to evaluate_expression
    std::string scratch;            // a decimal number pieced together from separated tokens
    std::vector<double> arguments;  // argument lists of the calls under way, innermost last
    struct PowerOperand {
        double value;
        bool negated;  // a "-" sign chain stood between the "^" and this operand
    };
    std::vector<PowerOperand> power_operands;  // "^" chains under way, innermost last
    // Given only while locate_error evaluates a text once more: receives the cursor at each
    // recorded code. The evaluation of points keeps no position.
    int32_t* error_cursor_out = nullptr;
};

namespace detail {
extern EvalContext the_eval_context;
}

inline EvalContext& eval_context() {
    return detail::the_eval_context;
}

// Back to the state at program start (empty texts, cursor and code 0); used by tests and when
// the window starts afresh.
void reset_engine();

// With position != -1 the cursor is first set to it; then step is added. Returns the cursor.
inline int32_t token_cursor(int32_t step, int32_t position) {
    EvalContext& context = eval_context();
    if (position != -1) context.cursor = position;
    context.cursor += step;
    return context.cursor;
}

// With -1 returns the recorded code; any other value is stored, overwriting, and 0 is returned.
inline int32_t eval_error(int32_t code) {
    EvalContext& context = eval_context();
    if (code == -1) return context.error_code;
    context.error_code = code;
    if (code != 0 && context.error_cursor_out != nullptr) {
        *context.error_cursor_out = context.cursor;
    }
    return 0;
}

// With a non-empty text stores it and returns an empty text; with an empty one returns the
// stored detail. So a detail can be replaced but never cleared.
inline std::string_view eval_error_detail(std::string_view text) {
    EvalContext& context = eval_context();
    if (text.empty()) return context.error_detail;
    context.error_detail.assign(text.data(), text.size());
    return {};
}

}  // namespace schnittpunkt
