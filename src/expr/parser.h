#pragma once

#include "expr/eval_context.h"

namespace schnittpunkt {

// Evaluates the tokens of context from its cursor on, by the grammar's entry level (comparison),
// recording codes and details in context: the text's way, the reference that every compiled
// program equals.
double parse_comparison(EvalContext& context);

}  // namespace schnittpunkt
