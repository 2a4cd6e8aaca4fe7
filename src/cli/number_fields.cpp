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

}  // namespace

bool read_c_double(std::string_view text, std::string& scratch, double& value) {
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
