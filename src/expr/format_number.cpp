#include "expr/format_number.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "expr/evaluate.h"

namespace schnittpunkt {
namespace {

// Callers tell a number from a message by its first character, so infinities and NaN get the
// texts of the Windows runtime, which begin with a digit or "-".
std::string_view non_finite_text(double value) {
    if (std::isinf(value)) return std::signbit(value) ? "-1.#INF" : "1.#INF";
    return std::signbit(value) ? "-1.#IND" : "1.#QNAN";
}

// Longest "%.Nf" text of a double: sign, 309 integer digits, point, decimals.
constexpr int kMaxIntegerDigits = 310;

}  // namespace

void append_fixed(std::string& out, double value, int decimals) {
    char buffer[kMaxIntegerDigits + 2 + 40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                      decimals);
    out.append(buffer, result.ptr);
}

void append_formatted_number(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += non_finite_text(value);
        return;
    }
    append_fixed(out, value, 10);
    // Trailing zeros go, and the point with them when nothing is left behind it; the point is
    // always there, so the zeros before it stay.
    size_t end = out.size();
    while (out[end - 1] == '0') --end;
    if (out[end - 1] == '.') --end;
    out.resize(end);
}

std::string format_number(double value) {
    std::string text;
    append_formatted_number(text, value);
    return text;
}

}  // namespace schnittpunkt
