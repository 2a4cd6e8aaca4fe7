#include "functions/evaluate_at.h"

#include <string>

#include "expr/error_code.h"
#include "expr/eval_context.h"
#include "expr/evaluate.h"
#include "functions/point_text.h"

namespace schnittpunkt {
namespace {

// Every occurrence of variable in expression, left to right and not overlapping, becomes the
// point text; inserted text is not scanned again. So the "x" of "max" is replaced as well.
void substitute(std::string& out, std::string_view expression, std::string_view variable,
                std::string_view point) {
    out.clear();
    if (variable.empty()) {
        out.assign(expression);
        return;
    }
    size_t start = 0;
    for (size_t found = expression.find(variable); found != std::string_view::npos;
         found = expression.find(variable, start)) {
        out.append(expression, start, found - start);
        out += point;
        start = found + variable.size();
    }
    out.append(expression, start);
}

// Room for the substituted text of every x, so that the points after the first allocate nothing.
void reserve_for_substitution(EvalContext& context) {
    const std::string_view expression = context.current_expression;
    const std::string_view variable = context.current_variable;
    size_t occurrences = 0;
    if (!variable.empty()) {
        for (size_t found = expression.find(variable); found != std::string_view::npos;
             found = expression.find(variable, found + variable.size())) {
            ++occurrences;
        }
    }
    const size_t longest = expression.size() + occurrences * kMaxPointTextSize;
    context.substituted_text.reserve(longest);
    context.lowered_text.reserve(longest);
    context.tokens.reserve(longest);
}

}  // namespace

std::string_view evaluate_at(double x, double* value, int32_t* error, std::string_view variable,
                             std::string_view expression) {
    EvalContext& context = eval_context();
    if (!variable.empty()) context.current_variable.assign(variable);
    if (!expression.empty()) context.current_expression.assign(expression);
    if (!variable.empty() || !expression.empty()) reserve_for_substitution(context);
    std::string& point = context.point_text;
    point.clear();
    append_point_text(point, x);
    substitute(context.substituted_text, context.current_expression, context.current_variable, point);
    int32_t code = 0;
    const std::string_view result = evaluate_expression(context.substituted_text, value, &code);
    if (error) *error = code;
    if (means_no_value(code)) return {};
    return result;
}

double value_at(double x) {
    double value = 0.0;
    int32_t code = 0;
    evaluate_at(x, &value, &code, {}, {});
    return code != 0 ? 0.0 : value;
}

std::string_view last_substituted_text() { return eval_context().substituted_text; }

}  // namespace schnittpunkt
