#pragma once

namespace schnittpunkt {

// Recursive descent over the tokens of EvalContext, evaluating while it reads. Errors are
// recorded and parsing goes on with substitute values. Only a parenthesis or a call recurses,
// so the depth is bounded by the nesting of the text.

// comparison := sum { relop sum }  (entry level, cursor at the first token)
double parse_comparison();

}  // namespace schnittpunkt
