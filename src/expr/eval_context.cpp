#include "expr/eval_context.h"

namespace schnittpunkt {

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
    context.substituted_text.clear();
    context.result_text.clear();
    context.arguments.clear();
    context.power_operands.clear();
}

}  // namespace schnittpunkt
