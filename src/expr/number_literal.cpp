#include "expr/number_literal.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include "expr/decimal_text.h"

namespace schnittpunkt {

double read_digit_run(std::string_view digits) {
    // Nineteen digits always fit 64 bits, and one conversion of the exact integer rounds right.
    if (digits.size() <= 19) {
        uint64_t value = 0;
        for (const char c : digits) value = value * 10 + static_cast<uint64_t>(c - '0');
        return static_cast<double>(value);
    }
    double value = 0.0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (result.ec == std::errc::result_out_of_range) return std::numeric_limits<double>::infinity();
    return value;
}

std::optional<double> read_hex_digits(std::string_view digits) {
    const size_t first_significant = digits.find_first_not_of('0');
    if (first_significant == std::string_view::npos) return 0.0;
    if (digits.size() - first_significant > 16) return std::nullopt;
    uint64_t value = 0;
    for (const char c : digits.substr(first_significant)) {
        const uint64_t digit =
            c <= '9' ? static_cast<uint64_t>(c - '0') : static_cast<uint64_t>(c - 'a' + 10);
        value = value << 4 | digit;
    }
    return static_cast<double>(static_cast<int64_t>(value));
}

namespace {

constexpr std::array<double, 23> kExactPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Short decimals such as "2.5" or "1.5000000000000000": with at most 15 digits (trailing zeros
// of the fraction aside) the digits and the power of ten are both exact doubles, so one division
// rounds correctly, as atof does.
std::optional<double> read_short_decimal(std::string_view integer, std::string_view fraction) {
    while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
    constexpr size_t kExactDigits = 15;
    if (integer.size() + fraction.size() > kExactDigits) return std::nullopt;
    uint64_t digits = 0;
    for (const char c : integer) digits = digits * 10 + static_cast<uint64_t>(c - '0');
    for (const char c : fraction) digits = digits * 10 + static_cast<uint64_t>(c - '0');
    return static_cast<double>(digits) / kExactPowersOfTen[fraction.size()];
}

// Blanks stood between the pieces ("1 . 5"): the number is put together without them.
[[gnu::noinline]] double read_separated_decimal(std::string_view integer,
                                                std::string_view fraction) {
    // One buffer a thread: the evaluations of different threads share nothing.
    thread_local std::string text;
    text.assign(integer);
    text += '.';
    text += fraction;
    return read_decimal(text);
}

// The digits from begin to end, with a point among them, as one run; only a run too long for
// a double's range needs the general reading.
double read_adjoining_decimal(const char* begin, const char* end) {
    double value = 0.0;
    if (std::from_chars(begin, end, value).ec == std::errc{}) [[likely]]
        return value;
    return read_decimal(std::string_view(begin, static_cast<size_t>(end - begin)));
}

}  // namespace

double read_decimal_fraction(std::string_view integer, std::string_view point,
                             std::string_view fraction) {
    if (const std::optional<double> value = read_short_decimal(integer, fraction)) return *value;
    const bool adjoining = integer.data() + integer.size() == point.data() &&
                           point.data() + point.size() == fraction.data();
    if (!adjoining) [[unlikely]]
        return read_separated_decimal(integer, fraction);
    return read_adjoining_decimal(integer.data(), fraction.data() + fraction.size());
}

}  // namespace schnittpunkt
