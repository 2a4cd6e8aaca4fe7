#include "functions/point_text.h"

#include <charconv>
#include <cmath>

#include "expr/format_number.h"
#include "expr/to_int32.h"

namespace schnittpunkt {
namespace {

constexpr int32_t kFixedLowest = -2;
constexpr int32_t kFixedHighest = 6;
constexpr int kSignificantDecimals = 16;
constexpr int kMantissaDecimals = 10;

// 10^-g overflows for g below -308; then x is scaled in two steps.
double mantissa(double x, int32_t g) {
    constexpr int32_t kLargestPower = 308;
    if (-g <= kLargestPower) return x * std::pow(10.0, -g);
    return (x * std::pow(10.0, kLargestPower)) * std::pow(10.0, -g - kLargestPower);
}

void append_integer(std::string& out, int32_t value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

}  // namespace

void append_point_text(std::string& out, double x) {
    // Not finite for 0, infinities and NaN, where to_int32 gives 0.
    const int32_t g = to_int32(std::log10(std::fabs(x)));
    out += '(';
    if (g >= kFixedLowest && g <= kFixedHighest) {
        append_fixed(out, x, kSignificantDecimals - g);
    } else {
        append_fixed(out, mantissa(x, g), kMantissaDecimals);
        out += 'e';
        append_integer(out, g);
    }
    out += ')';
}

}  // namespace schnittpunkt
