#include "expr/eval_context.h"

namespace schnittpunkt {

// Room for every result text (the longest number text has 321 characters) and for the usual
// nesting, so that the first evaluations do not grow the buffers piece by piece.
EvalContext::EvalContext() {
    constexpr size_t kTextRoom = 512;
    constexpr size_t kStackRoom = 64;
    result_text.reserve(kTextRoom);
    lowered_text.reserve(kTextRoom);
    substituted_text.reserve(kTextRoom);
    tokens.reserve(kTextRoom);
    point_text.reserve(kStackRoom);
    scratch.reserve(kStackRoom);
    error_detail.reserve(kStackRoom);
    arguments.reserve(kStackRoom);
    power_operands.reserve(kStackRoom);
}

namespace detail {
EvalContext the_eval_context;
}

void reset_engine() {
    EvalContext& context = eval_context();
    context.tokens.reset(0);
    context.cursor = 0;
    context.error_code = 0;
    context.error_detail.clear();
    context.scan_text = {};
    context.scan_pos = 0;
    context.current_variable.clear();
    context.current_expression.clear();
    ++context.remembered_version;
    context.substituted_text.clear();
    context.result_text.clear();
    context.arguments.clear();
    context.power_operands.clear();
}

}  // namespace schnittpunkt
