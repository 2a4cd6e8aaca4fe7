#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "expr/token.h"

namespace schnittpunkt {

// The state of evaluating texts: the tokens and cursor of the evaluation under way, the code and
// detail it records, and buffers reused from one evaluation to the next, so that a warm
// evaluation does not touch the heap. The process has one for evaluate_expression (the window's
// thread); a held function has its own for the points that need the text. An evaluation uses
// one context from start to end, and a built-in function never starts another.
class EvalContext {
  public:
    EvalContext();

    // The code recorded so far in the evaluation under way, 0 for none.
    int32_t error_code() const { return error_code_; }
    bool error_recorded() const { return error_code_ != 0; }
    // Stores code, overwriting whatever was recorded; 0 clears it.
    void record_error(int32_t code) {
        error_code_ = code;
        if (code != 0 && error_cursor_out != nullptr) *error_cursor_out = cursor_;
    }

    // The detail shown with codes 5, 6, 7, 10, 17 and 19. It is never cleared by an evaluation,
    // only replaced by a non-empty text: an empty one changes nothing.
    std::string_view error_detail() const { return error_detail_; }
    void set_error_detail(std::string_view text) {
        if (!text.empty()) error_detail_.assign(text.data(), text.size());
    }

    // For a context whose detail is that of its last evaluation alone (a held function's).
    void reset_detail() { error_detail_.clear(); }

    // The token at the cursor, and the cursor's steps (the parser never looks back).
    const Token& current_token() const { return tokens[static_cast<size_t>(cursor_)]; }
    void advance_token() { ++cursor_; }
    int32_t cursor() const { return cursor_; }
    // The start of an evaluation: cursor and code 0; the detail stays.
    void start_evaluation() {
        cursor_ = 0;
        error_code_ = 0;
    }
    // Back to the state of a new context (empty detail, no tokens).
    void reset();

    TokenList tokens;               // of the evaluation under way; views into the evaluated text
    std::string lowered_text;       // the evaluated text after lower_case, when it had capitals
    std::string result_text;        // the result text handed out by evaluate_expression
    std::vector<double> arguments;  // argument lists of the calls under way, innermost last
    struct PowerOperand {
        double value;
        bool negated;  // a "-" sign chain stood between the "^" and this operand
    };
    std::vector<PowerOperand> power_operands;  // "^" chains under way, innermost last
    // Given only while locate_error evaluates a text once more: receives the cursor at each
    // recorded code. The evaluation of points keeps no position.
    int32_t* error_cursor_out = nullptr;

  private:
    int32_t cursor_ = 0;
    int32_t error_code_ = 0;
    std::string error_detail_;
};

// The process-wide context of evaluate_expression and of the messages (error_message shows its
// detail). Only the window's thread (or the CLI's one) uses it.
EvalContext& eval_context();

}  // namespace schnittpunkt
