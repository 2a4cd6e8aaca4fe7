#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "expr/error_code.h"
#include "expr/eval_context.h"
#include "expr/evaluate.h"
#include "functions/compiled_function.h"
#include "functions/engine_state.h"
#include "functions/evaluate_at.h"

namespace schnittpunkt {

// Evaluates a function of x at x both ways: compiled (evaluate_at and evaluate_value_at, and a
// held CompiledFunction of its own) and by handing its substituted text to evaluate_expression,
// each starting from the same stored detail. Returns what differs, empty when result text, code,
// value bits and detail all agree.
inline std::string difference_both_ways(std::string_view function, double x,
                                        std::string_view variable = "x") {
    constexpr std::string_view kBefore = "detail before";
    eval_context().set_error_detail(kBefore);
    double value = -12345.0;
    int32_t code = -1;
    const std::string result(evaluate_at(x, &value, &code, variable, function));
    const std::string detail(eval_context().error_detail());
    eval_context().set_error_detail(kBefore);
    int32_t value_code = -1;
    const double plain_value = evaluate_value_at(x, &value_code);
    const std::string value_detail(eval_context().error_detail());
    const std::string substituted(last_substituted_text());

    eval_context().set_error_detail(kBefore);
    double text_value = -12345.0;
    int32_t text_code = -1;
    std::string text_result(evaluate_expression(substituted, &text_value, &text_code));
    if (means_no_value(text_code)) text_result.clear();
    const std::string text_detail(eval_context().error_detail());

    // The texts evaluate_at remembers (an empty function keeps the remembered one).
    CompiledFunction held(engine_state().remembered_variable(),
                          engine_state().remembered_expression());
    double held_value = -12345.0;
    int32_t held_code = -1;
    const std::string held_result(held.evaluate_with_text(x, &held_value, &held_code));
    const CompiledFunction::Point held_point = held.evaluate(x);
    // A held function's detail is its last evaluation's own, empty where it stored none.
    const std::string held_detail(held.error_detail());
    const bool detail_stored = text_detail != kBefore;

    char where[64];
    std::snprintf(where, sizeof where, " at x = %.17g", x);
    const std::string what =
        "\"" + std::string(function) + "\"" + where + " (\"" + substituted + "\"): ";
    if (result != text_result) return what + "result \"" + result + "\" vs \"" + text_result + "\"";
    if (code != text_code || value_code != text_code) {
        return what + "code " + std::to_string(code) + "/" + std::to_string(value_code) + " vs " +
               std::to_string(text_code);
    }
    const uint64_t bits = std::bit_cast<uint64_t>(text_value);
    if (std::bit_cast<uint64_t>(value) != bits || std::bit_cast<uint64_t>(plain_value) != bits) {
        return what + "value " + std::to_string(value) + " vs " + std::to_string(text_value);
    }
    if (detail != text_detail || value_detail != text_detail) {
        return what + "detail \"" + detail + "\"/\"" + value_detail + "\" vs \"" + text_detail +
               "\"";
    }
    if (held_result != text_result || held_code != text_code || held_point.code != text_code) {
        return what + "held function: result \"" + held_result + "\", code " +
               std::to_string(held_code) + "/" + std::to_string(held_point.code);
    }
    if (std::bit_cast<uint64_t>(held_value) != bits ||
        std::bit_cast<uint64_t>(held_point.value) != bits) {
        return what + "held function: value " + std::to_string(held_value);
    }
    if (held_detail != (detail_stored ? text_detail : std::string())) {
        return what + "held function: detail \"" + held_detail + "\"";
    }
    return {};
}

}  // namespace schnittpunkt
