#include "functions/point_text.h"

#include <array>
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

// log10|x| truncated toward zero. Between the powers of ten, with a margin far wider than
// log10's rounding error, the result is known without computing the logarithm: 0 for
// 0.1 < |x| < 10, 1 for 10 < |x| < 100, -1 for 0.01 < |x| < 0.1, and so on.
int32_t decimal_exponent(double x) {
    struct Band {
        double low;
        double high;
        int32_t g;
    };
    constexpr double kMargin = 1e-12;
    static constexpr std::array<Band, 10> kBands = {{
        {1e-1 * (1 + kMargin), 1e1 * (1 - kMargin), 0},
        {1e1 * (1 + kMargin), 1e2 * (1 - kMargin), 1},
        {1e-2 * (1 + kMargin), 1e-1 * (1 - kMargin), -1},
        {1e2 * (1 + kMargin), 1e3 * (1 - kMargin), 2},
        {1e-3 * (1 + kMargin), 1e-2 * (1 - kMargin), -2},
        {1e3 * (1 + kMargin), 1e4 * (1 - kMargin), 3},
        {1e4 * (1 + kMargin), 1e5 * (1 - kMargin), 4},
        {1e5 * (1 + kMargin), 1e6 * (1 - kMargin), 5},
        {1e6 * (1 + kMargin), 1e7 * (1 - kMargin), 6},
        {1e-4 * (1 + kMargin), 1e-3 * (1 - kMargin), -3},
    }};
    const double magnitude = std::fabs(x);
    for (const Band& band : kBands) {
        if (magnitude > band.low && magnitude < band.high) return band.g;
    }
    // Not finite for 0, infinities and NaN, where to_int32 gives 0.
    return to_int32(std::log10(magnitude));
}

void append_integer(std::string& out, int32_t value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

}  // namespace

// The fixed form goes through a local buffer in one piece; only a non-finite x needs the
// general conversion.
void append_point_text(std::string& out, double x) {
    const int32_t g = decimal_exponent(x);
    if (g >= kFixedLowest && g <= kFixedHighest) {
        char buffer[kMaxExactFixedSize + 2];
        buffer[0] = '(';
        if (char* end = write_fixed_exactly(buffer + 1, x, kSignificantDecimals - g)) {
            *end++ = ')';
            out.append(buffer, end);
            return;
        }
        out += '(';
        append_fixed(out, x, kSignificantDecimals - g);
    } else {
        out += '(';
        append_fixed(out, mantissa(x, g), kMantissaDecimals);
        out += 'e';
        append_integer(out, g);
    }
    out += ')';
}

}  // namespace schnittpunkt
