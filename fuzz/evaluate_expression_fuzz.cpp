// evaluate_expression on arbitrary bytes: a number or a message, the same text with and without
// outputs and after lower-casing, in work linear in the text's length.

#include <cstring>
#include <string>

#include "expr/evaluate.h"
#include "fuzz_support.h"

using namespace schnittpunkt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    double value = 0.0;
    int32_t code = -1;
    fuzz::reset_engine_steps();
    const std::string result(evaluate_expression(text, &value, &code));
    fuzz::check_linear_steps(text.size(), "evaluate_expression");
    fuzz::check_expression_result(result, value, code);

    if (evaluate_expression(text) != result) {
        fuzz::fail("the result text depends on the outputs asked for", text);
    }
    double lowered_value = 0.0;
    int32_t lowered_code = -1;
    if (evaluate_expression(lower_case(text), &lowered_value, &lowered_code) != result ||
        lowered_code != code || std::memcmp(&lowered_value, &value, sizeof value) != 0) {
        fuzz::fail("lower-casing the text first changes the result", text);
    }
    return 0;
}
