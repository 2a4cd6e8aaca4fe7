#include "expr/decimal_text.h"

#include <locale.h>

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <string>

namespace schnittpunkt {
namespace {

bool is_space(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

size_t skip_digits(std::string_view text, size_t pos) {
    while (pos < text.size() && is_digit(text[pos])) ++pos;
    return pos;
}

// Length of the longest decimal-number prefix of text, 0 when there is none.
size_t decimal_prefix_length(std::string_view text) {
    size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    const size_t int_end = skip_digits(text, pos);
    size_t end = int_end;
    if (end < text.size() && text[end] == '.') {
        const size_t frac_end = skip_digits(text, end + 1);
        if (int_end == pos && frac_end == end + 1) return 0;  // a lone point
        end = frac_end;
    } else if (int_end == pos) {
        return 0;
    }
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        size_t exp = end + 1;
        if (exp < text.size() && (text[exp] == '+' || text[exp] == '-')) ++exp;
        const size_t exp_end = skip_digits(text, exp);
        if (exp_end > exp) end = exp_end;
    }
    return end;
}

// from_chars leaves its output alone on overflow and underflow, where atof gives the correctly
// rounded infinity, subnormal or zero; the C-locale strtod gives exactly that.
double read_out_of_range(std::string_view digits) {
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    const std::string terminated(digits);
    return strtod_l(terminated.c_str(), nullptr, c_locale);
}

}  // namespace

double read_decimal(std::string_view text) {
    size_t start = 0;
    while (start < text.size() && is_space(text[start])) ++start;
    text.remove_prefix(start);
    const size_t length = decimal_prefix_length(text);
    if (length == 0) return 0.0;
    // from_chars takes no leading "+"; the sign is applied afterwards (exact for doubles).
    const bool negative = text[0] == '-';
    const size_t digits = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    double value = 0.0;
    const char* first = text.data() + digits;
    const auto result = std::from_chars(first, text.data() + length, value);
    if (result.ec == std::errc::result_out_of_range) {
        value = read_out_of_range(std::string_view(first, text.data() + length - first));
    }
    return negative ? -value : value;
}

double read_range_text(std::string_view text) {
    std::string with_points(text);
    for (char& c : with_points) {
        if (c == ',') c = '.';
    }
    return read_decimal(with_points);
}

}  // namespace schnittpunkt
