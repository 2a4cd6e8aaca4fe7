#include "expr/format_number.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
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

constexpr int kMaxExactDecimals = 18;
constexpr std::array<uint64_t, kMaxExactDecimals + 1> kPowersOfTen = [] {
    std::array<uint64_t, kMaxExactDecimals + 1> powers{};
    uint64_t power = 1;
    for (uint64_t& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

constexpr std::array<char, 200> kTwoDigits = [] {
    std::array<char, 200> digits{};
    for (int i = 0; i < 100; ++i) {
        digits[2 * i] = static_cast<char>('0' + i / 10);
        digits[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return digits;
}();

// Eight digits of a value below 10^8, in two independent halves.
void write_eight_digits(char* out, uint32_t value) {
    const uint32_t high = value / 10000;
    const uint32_t low = value % 10000;
    std::copy_n(&kTwoDigits[2 * (high / 100)], 2, out);
    std::copy_n(&kTwoDigits[2 * (high % 100)], 2, out + 2);
    std::copy_n(&kTwoDigits[2 * (low / 100)], 2, out + 4);
    std::copy_n(&kTwoDigits[2 * (low % 100)], 2, out + 6);
}

// A value below 10^count as exactly count digits with leading zeros, ending just before end.
void write_digits_before(char* end, uint64_t value, int count) {
    constexpr uint64_t kTenPow8 = 100000000;
    for (; count >= 8; count -= 8, end -= 8) {
        write_eight_digits(end - 8, static_cast<uint32_t>(value % kTenPow8));
        value /= kTenPow8;
    }
    auto rest = static_cast<uint32_t>(value);
    for (; count >= 2; count -= 2, end -= 2) {
        std::copy_n(&kTwoDigits[2 * (rest % 100)], 2, end - 2);
        rest /= 100;
    }
    if (count == 1) end[-1] = static_cast<char>('0' + rest);
}

// round(fraction * 10^decimals), halves to even, exactly: the fraction's 53-bit significand
// times 10^decimals (at most 113 bits) is shifted down in 128-bit arithmetic.
uint64_t scaled_fraction(double fraction, int decimals) {
    if (fraction == 0) return 0;
    const auto bits = std::bit_cast<uint64_t>(fraction);
    const int biased = static_cast<int>(bits >> 52);
    uint64_t significand = bits & ((uint64_t{1} << 52) - 1);
    if (biased != 0) significand |= uint64_t{1} << 52;
    const int shift = 1075 - (biased != 0 ? biased : 1);  // fraction = significand / 2^shift
    if (shift <= 64) {
        // The usual case: fraction * 2^64 is a whole number, so the rounded-down result is the
        // high word of one 64 x 64-bit product and the remainder its low word.
        const uint64_t scaled = significand << (64 - shift);
        const unsigned __int128 wide =
            static_cast<unsigned __int128>(scaled) * kPowersOfTen[decimals];
        const auto high = static_cast<uint64_t>(wide >> 64);
        const auto low = static_cast<uint64_t>(wide);
        constexpr uint64_t kHalf = uint64_t{1} << 63;
        return high + ((low > kHalf || (low == kHalf && (high & 1) != 0)) ? 1 : 0);
    }
    const unsigned __int128 product =
        static_cast<unsigned __int128>(significand) * kPowersOfTen[decimals];
    if (shift >= 128) return 0;  // below 2^-75: far below half a unit of the last decimal
    const unsigned __int128 rounded_down = product >> shift;
    const unsigned __int128 remainder = product - (rounded_down << shift);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    const bool up = remainder > half || (remainder == half && (rounded_down & 1) != 0);
    return static_cast<uint64_t>(rounded_down) + (up ? 1 : 0);
}

// As append_formatted_number trims a text written with decimals.
void strip_trailing_zeros(std::string& out) {
    size_t end = out.size();
    while (out[end - 1] == '0') --end;
    if (out[end - 1] == '.') --end;
    out.resize(end);
}

}  // namespace

char* write_fixed_exactly(char* out, double value, int decimals) {
    constexpr double kTwoPow63 = 9223372036854775808.0;
    const double magnitude = std::fabs(value);
    if (!(magnitude < kTwoPow63) || decimals < 1 || decimals > kMaxExactDecimals) return nullptr;
    // The conversion truncates; the difference of a double and its integer part is exact.
    auto integer = static_cast<uint64_t>(static_cast<int64_t>(magnitude));
    uint64_t fraction = scaled_fraction(magnitude - static_cast<double>(integer), decimals);
    if (fraction == kPowersOfTen[decimals]) {
        ++integer;
        fraction = 0;
    }
    if (std::signbit(value)) *out++ = '-';
    if (integer < 10) {
        *out++ = static_cast<char>('0' + integer);
    } else if (integer < 100) {
        out = std::copy_n(&kTwoDigits[2 * integer], 2, out);
    } else {
        out = std::to_chars(out, out + 20, integer).ptr;
    }
    *out++ = '.';
    out += decimals;
    write_digits_before(out, fraction, decimals);
    return out;
}

namespace {

// printf's "%.Nf" for |value| < 2^63 and N <= 18, without the general conversion: the integer
// part and the fraction of a double are both exact, and so is the rounding of the fraction.
bool append_fixed_exactly(std::string& out, double value, int decimals) {
    char buffer[kMaxExactFixedSize];
    char* end = write_fixed_exactly(buffer, value, decimals);
    if (end == nullptr) return false;
    out.append(buffer, end);
    return true;
}

}  // namespace

void append_fixed(std::string& out, double value, int decimals) {
    if (append_fixed_exactly(out, value, decimals)) return;
    char buffer[kMaxIntegerDigits + 2 + 40];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    out.append(buffer, result.ptr);
}

void append_formatted_number(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += non_finite_text(value);
        return;
    }
    char buffer[kMaxExactFixedSize];
    char* end = write_fixed_exactly(buffer, value, 10);
    if (end == nullptr) {
        append_fixed(out, value, 10);
        strip_trailing_zeros(out);
        return;
    }
    // Trailing zeros go, and the point with them when nothing is left behind it; the point is
    // always there, so the zeros before it stay.
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
    out.append(buffer, end);
}

std::string format_number(double value) {
    std::string text;
    append_formatted_number(text, value);
    return text;
}

}  // namespace schnittpunkt
