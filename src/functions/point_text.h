#pragma once

#include <cstddef>
#include <string>

namespace schnittpunkt {

// x as evaluate_at writes it into the expression, wrapped in parentheses, appended to out:
// 16 - g decimals for a decimal exponent g from -2 to 6, otherwise a mantissa with 10
// decimals and "e" g. g is log10|x| truncated toward zero, so small numbers get a mantissa
// below 1: 0.000123 is "(0.1230000000e-3)".
void append_point_text(std::string& out, double x);

// No point text is longer: "(-1234567.1234567890123456)" and "(-0.1234567890e-323)" are
// below it.
constexpr size_t kMaxPointTextSize = 32;

}  // namespace schnittpunkt
