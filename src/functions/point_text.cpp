/*
 * Writes a double as fixed-notation text in parentheses, appended to a string the caller owns.
 */
#include "functions/point_text.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace schnittpunkt {
namespace {

std::string_view non_finite_point_text(double x) {
    if (std::isinf(x)) return std::signbit(x) ? "(-inf)" : "(inf)";
    return std::signbit(x) ? "(-nan)" : "(nan)";
}

}  // namespace

void append_point_text(std::string& out, double x) {
    if (!std::isfinite(x)) {
        out += non_finite_point_text(x);
        return;
    }
    char buffer[kMaxPointTextSize];
    buffer[0] = '(';
    // One byte at the end is kept from to_chars, so the closing parenthesis fits even after the
    // longest number.
    char* end =
        std::to_chars(buffer + 1, buffer + sizeof buffer - 1, x, std::chars_format::fixed).ptr;
    *end++ = ')';
    out.append(buffer, end);
}

}  // namespace schnittpunkt
