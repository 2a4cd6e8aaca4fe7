#include "functions/evaluate_at.h"

#include <cstring>
#include <string>
#include <vector>

#include "expr/error_code.h"
#include "expr/eval_context.h"
#include "expr/evaluate.h"
#include "functions/point_text.h"
#include "functions/variable_occurrences.h"

namespace schnittpunkt {
namespace {

char* copy_text(char* out, const char* text, size_t size) {
    std::memcpy(out, text, size);
    return out + size;
}

// Every occurrence of the variable, found when the expression was set, becomes the point text;
// the text is sized once, then written in place.
void substitute(std::string& out, std::string_view expression, std::string_view variable,
                std::string_view point, const std::vector<size_t>& positions) {
    const size_t count = positions.size();
    out.resize(expression.size() - count * variable.size() + count * point.size());
    char* write = out.data();
    size_t start = 0;
    for (const size_t found : positions) {
        write = copy_text(write, expression.data() + start, found - start);
        write = copy_text(write, point.data(), point.size());
        start = found + variable.size();
    }
    copy_text(write, expression.data() + start, expression.size() - start);
}

// The occurrences of the variable, and room for the substituted text of every x, so that the
// points after the first allocate nothing.
void prepare_substitution(EvalContext& context) {
    find_variable_occurrences(context.current_expression, context.current_variable,
                              context.variable_positions);
    const size_t longest = context.current_expression.size() +
                           context.variable_positions.size() * kMaxPointTextSize;
    context.substituted_text.reserve(longest);
    context.lowered_text.reserve(longest);
    context.tokens.reserve(longest);
}

// The remembered texts, replaced first by non-empty ones, with x written in.
std::string_view substitute_point(double x, std::string_view variable, std::string_view expression) {
    EvalContext& context = eval_context();
    if (!variable.empty()) context.current_variable.assign(variable);
    if (!expression.empty()) context.current_expression.assign(expression);
    if (!variable.empty() || !expression.empty()) prepare_substitution(context);
    std::string& point = context.point_text;
    point.clear();
    append_point_text(point, x);
    substitute(context.substituted_text, context.current_expression, context.current_variable, point,
               context.variable_positions);
    return context.substituted_text;
}

}  // namespace

std::string_view evaluate_at(double x, double* value, int32_t* error, std::string_view variable,
                             std::string_view expression) {
    int32_t code = 0;
    const std::string_view result =
        evaluate_expression(substitute_point(x, variable, expression), value, &code);
    if (error) *error = code;
    if (means_no_value(code)) return {};
    return result;
}

double value_at(double x) {
    int32_t code = 0;
    const double value = evaluate_value(substitute_point(x, {}, {}), &code);
    return code != 0 ? 0.0 : value;
}

std::string_view last_substituted_text() { return eval_context().substituted_text; }

}  // namespace schnittpunkt
