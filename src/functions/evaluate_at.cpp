#include "functions/evaluate_at.h"

#include "expr/eval_context.h"
#include "functions/compiled_function.h"
#include "functions/engine_state.h"

namespace schnittpunkt {
namespace {

// The remembered function, after a non-empty text has replaced the remembered one (an equal one
// changes nothing, so that callers may pass their text with every point).
CompiledFunction& remembered_function(std::string_view variable, std::string_view expression) {
    EngineState& state = engine_state();
    if (!variable.empty() || !expression.empty()) state.remember(variable, expression);
    return state.current();
}

// Later results show the detail of the last evaluation that stored one.
void pass_on_detail(const CompiledFunction& function, int32_t code) {
    if (code != 0) [[unlikely]]
        eval_context().set_error_detail(function.error_detail());
}

}  // namespace

std::string_view evaluate_at(double x, double* value, int32_t* error, std::string_view variable,
                             std::string_view expression) {
    CompiledFunction& function = remembered_function(variable, expression);
    engine_state().note_point(x);
    int32_t code = 0;
    const std::string_view result = function.evaluate_with_text(x, value, &code);
    pass_on_detail(function, code);
    if (error) *error = code;
    return result;
}

double evaluate_value_at(double x, int32_t* error) {
    CompiledFunction& function = engine_state().current();
    engine_state().note_point(x);
    const CompiledFunction::Point point = function.evaluate(x);
    pass_on_detail(function, point.code);
    if (error) *error = point.code;
    return point.value;
}

double value_at(double x) {
    int32_t code = 0;
    const double value = evaluate_value_at(x, &code);
    return code != 0 ? 0.0 : value;
}

std::string_view last_substituted_text() {
    return engine_state().last_substituted_text();
}

}  // namespace schnittpunkt
