#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace schnittpunkt {

class EvalContext;

// The one door into the expression engine. Returns the result text (a number text that begins
// with a digit or "-", or a German message), Windows-1252 bytes. The view points into the
// engine's own buffer and stays valid until the next evaluation.
std::string_view evaluate_expression(std::string_view text, double* value_out = nullptr,
                                     int32_t* error_out = nullptr);

// evaluate_expression's value and code alone, for callers that drop the result text (which is
// then left as it was).
double evaluate_value(std::string_view text, int32_t* error_out = nullptr);

// The same over a context of the caller's (a held function's own), not eval_context(): the
// result text views into context.result_text.
std::string_view evaluate_expression(EvalContext& context, std::string_view text, double* value_out,
                                     int32_t* error_out);
double evaluate_value(EvalContext& context, std::string_view text, int32_t* error_out);

// Callers tell a number from a message by the first character of the result text.
inline bool is_number_text(std::string_view result) {
    return !result.empty() && (result[0] == '-' || (result[0] >= '0' && result[0] <= '9'));
}

// "%.10f" without trailing zeros; infinities and NaN as "1.#INF", "-1.#INF", "1.#QNAN", "-1.#IND".
std::string format_number(double value);

// Raises A-Z and the Windows-1252 bytes 0xC0-0xDE by 32.
std::string lower_case(std::string_view text);

}  // namespace schnittpunkt
