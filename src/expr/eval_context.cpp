#include "expr/eval_context.h"

namespace schnittpunkt {

// Room for every result text (the longest number text has 321 characters) and for the usual
// nesting, so that the first evaluations do not grow the buffers piece by piece.
EvalContext::EvalContext() {
    constexpr size_t kTextRoom = 512;
    constexpr size_t kStackRoom = 64;
    result_text.reserve(kTextRoom);
    lowered_text.reserve(kTextRoom);
    tokens.reserve(kTextRoom);
    error_detail_.reserve(kStackRoom);
    arguments.reserve(kStackRoom);
    power_operands.reserve(kStackRoom);
}

void EvalContext::reset() {
    tokens.reset(0);
    start_evaluation();
    error_detail_.clear();
    result_text.clear();
    arguments.clear();
    power_operands.clear();
}

namespace {
EvalContext the_eval_context;
}

EvalContext& eval_context() {
    return the_eval_context;
}

}  // namespace schnittpunkt
