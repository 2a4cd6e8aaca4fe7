#pragma once

#include <cstddef>
#include <string>

namespace schnittpunkt {

// x as evaluate_at writes it into the expression, wrapped in parentheses, appended to out: the
// shortest fixed-notation text that reads back as x ("(1.5)", "(100)", "(-0)", "(0.00001)"), so
// the substituted value is x itself. Non-finite x gives "(inf)", "(-inf)", "(nan)", "(-nan)".
void append_point_text(std::string& out, double x);

// No point text is longer: "(-0." + 323 zeros + "5)" for -5e-324 (309 integer digits of the
// largest doubles stay below it).
constexpr size_t kMaxPointTextSize = 329;

}  // namespace schnittpunkt
