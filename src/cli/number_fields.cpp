#include "cli/number_fields.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <bit>
#include <charconv>

namespace schnittpunkt {
namespace {

locale_t c_locale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

// A plain decimal text ("-1.25", "3e-7", the usual X of a batch) read by from_chars, which
// rounds as strtod does without a copy or a locale; false for anything else (a comma, a "+",
// blanks, hex, inf, nan, a number beyond the doubles), which strtod reads.
bool read_plain_decimal(std::string_view text, double& value) {
    const char* end = text.data() + text.size();
    const char* first = text.data();
    if (first != end && *first == '-') ++first;
    if (first == end || !((*first >= '0' && *first <= '9') || *first == '.')) return false;
    double parsed = 0.0;
    const auto [stop, error] = std::from_chars(text.data(), end, parsed);
    if (error != std::errc() || stop != end) return false;
    value = parsed;
    return true;
}

}  // namespace

bool read_c_double(std::string_view text, std::string& scratch, double& value) {
    if (read_plain_decimal(text, value)) return true;
    scratch.assign(text);
    std::replace(scratch.begin(), scratch.end(), ',', '.');
    char* stop = nullptr;
    value = strtod_l(scratch.c_str(), &stop, c_locale());
    return !scratch.empty() && stop == scratch.c_str() + scratch.size();
}

bool read_int32(std::string_view text, int32_t min, int32_t max, int32_t& value) {
    int32_t parsed = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, parsed);
    if (error != std::errc() || stop != end || parsed < min || parsed > max) return false;
    value = parsed;
    return true;
}

void append_int(OutputBuffer& out, int32_t value) {
    char digits[12];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(std::string_view(digits, result.ptr - digits));
}

void append_bits(OutputBuffer& out, double value) {
    constexpr char kHexDigits[] = "0123456789abcdef";
    uint64_t bits = std::bit_cast<uint64_t>(value);
    char digits[16];
    for (int i = 15; i >= 0; --i, bits >>= 4) digits[i] = kHexDigits[bits & 0xF];
    out.append(std::string_view(digits, sizeof digits));
}

}  // namespace schnittpunkt
