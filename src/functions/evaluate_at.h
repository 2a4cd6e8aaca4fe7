#pragma once

#include <cstdint>
#include <string_view>

#include "expr/evaluate.h"

namespace schnittpunkt {

// Evaluates the remembered expression at x as if x were written as text in place of every
// occurrence of the remembered variable: a thin layer over the held function that the engine's
// state keeps for the remembered texts (compiled once, when a text changes; no text is written
// per point). A non-empty variable or expression replaces the remembered one first; the error
// detail of the point passes on to the detail that later messages show.
// The result text is empty where the expression has no value at x; the view stays valid until
// the next evaluation.
std::string_view evaluate_at(double x, double* value, int32_t* error, std::string_view variable,
                             std::string_view expression);

// The test of a function text at x = 0 accepts it where the point has no value (an empty result
// text) or a number; any other text is the engine's message about how it is wrongly written.
inline bool accepts_function(std::string_view result_at_zero) {
    return result_at_zero.empty() || is_number_text(result_at_zero);
}

// The value and the code of the remembered expression at x, as evaluate_at gives them, without
// the result text (the path of the plot and the search).
double evaluate_value_at(double x, int32_t* error);

// The remembered expression's value at x; 0.0 whenever the evaluation reports an error code.
double value_at(double x);

// The remembered expression with the last point's x written in: the text whose evaluation the
// point's result equals (written when asked; valid until the next evaluation).
std::string_view last_substituted_text();

}  // namespace schnittpunkt
