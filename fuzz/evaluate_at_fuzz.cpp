// evaluate_at with x from the input's first 8 bytes and the rest as the function text: the
// substituted text is the function with every "x" replaced by x in parentheses, and its result
// agrees with evaluate_expression on that text.

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "expr/evaluate.h"
#include "functions/evaluate_at.h"
#include "fuzz_support.h"

using namespace schnittpunkt;

namespace {

// Longest wrapped number: "(" + "-" + 7 digits + "." + 18 decimals + ")", or a mantissa form.
constexpr size_t kMaxWrappedNumber = 32;

// The wrapped number that stands for every "x"; empty when the function has none.
std::string wrapped_number(std::string_view function, std::string_view substituted) {
    size_t first = function.find('x');
    if (first == std::string_view::npos) return {};
    if (substituted.substr(0, first) != function.substr(0, first)) {
        fuzz::fail("the text before the first x changed", substituted);
    }
    size_t close = substituted.find(')', first);
    if (substituted.substr(first, 1) != "(" || close == std::string_view::npos) {
        fuzz::fail("x is not replaced by a parenthesised number", substituted);
    }
    return std::string(substituted.substr(first, close + 1 - first));
}

void check_substitution(double x, std::string_view function, std::string_view substituted) {
    std::string wrapped = wrapped_number(function, substituted);
    if (wrapped.size() > kMaxWrappedNumber) fuzz::fail("the number text of x is too long", wrapped);
    std::string expected;
    for (char c : function) {
        if (c == 'x') {
            expected += wrapped;
        } else {
            expected += c;
        }
    }
    if (expected != substituted) {
        fuzz::fail("substituted text is not the function with x replaced", substituted);
    }
    if (wrapped.empty() || !std::isfinite(x)) return;

    std::string number = wrapped.substr(1, wrapped.size() - 2);
    double read = 0.0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), read);
    if ((error != std::errc() && error != std::errc::result_out_of_range) ||
        end != number.data() + number.size()) {
        fuzz::fail("the number text of x is not a decimal number", number);
    }
    // Ten decimals of the mantissa can round the largest doubles past the double range.
    if (error == std::errc::result_out_of_range) return;
    if (!(std::fabs(read - x) <= std::fabs(x) * 1e-9 + 1e-320)) {
        fuzz::fail("the number text of x does not read back as x", number);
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
