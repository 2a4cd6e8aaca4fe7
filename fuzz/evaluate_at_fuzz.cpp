// evaluate_at with x from the input's first 8 bytes and the rest as the function text: the
// substituted text is the function with every whole-name "x" replaced by x in parentheses, and
// its result agrees with evaluate_expression on that text.

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "expr/evaluate.h"
#include "functions/evaluate_at.h"
#include "fuzz_support.h"

using namespace schnittpunkt;

namespace {

bool is_letter(char c) {
    return c >= 'a' && c <= 'z';
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_hex_digit(char c) {
    return is_digit(c) || (c >= 'a' && c <= 'f');
}

// The function with every whole-name "x" replaced by the wrapped number: an "x" that the
// tokenizer reads as an identifier of its own (it starts a token and no letter or digit follows;
// the hexadecimal digits after "$" belong to the "$").
std::string replace_whole_x(std::string_view function, std::string_view wrapped) {
    std::string lowered = lower_case(function);
    std::string out;
    size_t i = 0;
    while (i < function.size()) {
        const char c = lowered[i];
        size_t end = i + 1;
        if (is_letter(c) && !(c == 'e' && end < lowered.size() && is_digit(lowered[end]))) {
            while (end < lowered.size() && (is_letter(lowered[end]) || is_digit(lowered[end])))
                ++end;
        } else if (is_digit(c)) {
            while (end < lowered.size() && is_digit(lowered[end])) ++end;
        } else if (c == '$') {
            while (end < lowered.size() && is_hex_digit(lowered[end]))
                ++end;  // "$fcax": "$fca", "x"
        }
        if (end == i + 1 && function[i] == 'x') {
            out += wrapped;
        } else {
            out += function.substr(i, end - i);
        }
        i = end;
    }
    return out;
}

// "(" + the shortest fixed text of x + ")", or the library's texts of infinities and NaN.
std::string wrapped_number(double x) {
    if (std::isinf(x)) return std::signbit(x) ? "(-inf)" : "(inf)";
    if (std::isnan(x)) return std::signbit(x) ? "(-nan)" : "(nan)";
    char text[400];
    char* end = std::to_chars(text, text + sizeof text, x, std::chars_format::fixed).ptr;
    return "(" + std::string(text, end) + ")";
}

void check_substitution(double x, std::string_view function, std::string_view substituted) {
    if (replace_whole_x(function, wrapped_number(x)) != substituted) {
        fuzz::fail("substituted text is not the function with each whole-name x replaced",
                   substituted);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InputReader input(data, size);
    const double x = input.take_double();
    const std::string function(input.rest());

    // A fixed remembered function, so that an empty text evaluates the same on every run.
    evaluate_at(0.0, nullptr, nullptr, "x", "x+1");
    double value = 0.0;
    int32_t code = -1;
    fuzz::reset_engine_steps();
    const std::string result(evaluate_at(x, &value, &code, "x", function));
    const std::string substituted(last_substituted_text());
    fuzz::check_linear_steps(substituted.size(), "evaluate_at");

    if (code < 0 || code > 20) fuzz::fail("error code outside 0..20", std::to_string(code));
    if (result.empty() != fuzz::is_no_value_code(code)) {
        fuzz::fail("empty result text and no-value code disagree", result);
    }
    if (!result.empty()) fuzz::check_expression_result(result, value, code);
    check_substitution(x, function.empty() ? "x+1" : function, substituted);

    double direct_value = 0.0;
    int32_t direct_code = -1;
    const std::string direct(evaluate_expression(substituted, &direct_value, &direct_code));
    if (direct_code != code || std::memcmp(&direct_value, &value, sizeof value) != 0 ||
        (!result.empty() && direct != result)) {
        fuzz::fail("evaluate_at and evaluate_expression of its text disagree", substituted);
    }
    if (value_at(x) != (code == 0 ? value : 0.0) && !(code == 0 && std::isnan(value))) {
        fuzz::fail("value_at differs from the value of evaluate_at", substituted);
    }
    return 0;
}
