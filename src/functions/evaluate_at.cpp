#include "functions/evaluate_at.h"

#include <cstring>
#include <string>
#include <vector>

#include "expr/compiled_expression.h"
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

// The remembered function, compiled for the remembered texts of one version.
struct CompiledPoint {
    CompiledExpression program;
    uint64_t version = ~uint64_t{0};  // compiled for no version yet
    double last_x = 0.0;
    bool text_behind = false;  // the last point was run without writing its text
};

// At namespace scope, so that the path of every point asks no guard (no static initializer
// evaluates a function).
CompiledPoint the_compiled_point;

CompiledPoint& compiled_point() { return the_compiled_point; }

void compile_remembered(CompiledPoint& point) {
    EvalContext& context = eval_context();
    find_variable_occurrences(context.current_expression, context.current_variable, context.variable_positions);
    point.program.compile(context.current_expression, context.variable_positions);
    point.version = context.remembered_version;
}

// The program for the remembered texts as they stand.
CompiledExpression& current_program() {
    CompiledPoint& point = compiled_point();
    if (point.version != eval_context().remembered_version) [[unlikely]] compile_remembered(point);
    return point.program;
}

// A non-empty text replaces the remembered one; an equal one changes nothing, so that callers
// may pass their text with every point. A new version is compiled once.
CompiledExpression& remembered_program(std::string_view variable, std::string_view expression) {
    EvalContext& context = eval_context();
    bool changed = false;
    if (!variable.empty() && variable != context.current_variable) {
        context.current_variable.assign(variable);
        changed = true;
    }
    if (!expression.empty() && expression != context.current_expression) {
        context.current_expression.assign(expression);
        changed = true;
    }
    if (changed) ++context.remembered_version;
    return current_program();
}

// The remembered expression with x written in, as the text path evaluates it.
std::string_view write_substituted_text(double x) {
    EvalContext& context = eval_context();
    std::string& point = context.point_text;
    point.clear();
    append_point_text(point, x);
    substitute(context.substituted_text, context.current_expression, context.current_variable, point,
               context.variable_positions);
    compiled_point().text_behind = false;
    return context.substituted_text;
}

// Where the program declines the point and the text with the number written in would be long
// beside the expression (its tokens take 24 bytes a character), the program is compiled for the
// point text instead; a short text keeps the text path, which needs no heap once warm.
[[gnu::noinline]] CompiledExpression::Outcome run_at_point_text(CompiledExpression& program, double x) {
    EvalContext& context = eval_context();
    std::string& text = context.point_text;
    text.clear();
    append_point_text(text, x);
    const size_t expression = context.current_expression.size();
    const size_t count = context.variable_positions.size();
    const size_t substituted = expression - count * context.current_variable.size() + count * text.size();
    if (substituted > expression + expression / 2 + 4096) return program.run_at_point(text);
    return CompiledExpression::Outcome{0.0, 0, false};
}

// The compiled run, or nothing where the point takes the text.
CompiledExpression::Outcome run_compiled(CompiledExpression& program, double x) {
    CompiledPoint& point = compiled_point();
    point.last_x = x;
    point.text_behind = true;
    const CompiledExpression::Outcome outcome = program.run(x);
    if (outcome.ran) [[likely]] return outcome;
    return run_at_point_text(program, x);
}

// Out of line, so that the compiled path needs no room on the stack for the text's code.
[[gnu::noinline]] double evaluate_value_text(double x, int32_t* error) {
    int32_t code = 0;
    const double value = evaluate_value(write_substituted_text(x), &code);
    if (error) *error = code;
    return value;
}

}  // namespace

std::string_view evaluate_at(double x, double* value, int32_t* error, std::string_view variable,
                             std::string_view expression) {
    CompiledExpression& program = remembered_program(variable, expression);
    const CompiledExpression::Outcome outcome = run_compiled(program, x);
    double result_value = outcome.value;
    int32_t code = outcome.code;
    std::string_view result;
    if (outcome.ran) {
        if (!means_no_value(code)) {
            std::string& text = eval_context().result_text;
            text.clear();
            program.append_result_text(text, code, result_value);
            result = text;
        }
    } else {
        result = evaluate_expression(write_substituted_text(x), &result_value, &code);
    }
    if (value) *value = result_value;
    if (error) *error = code;
    if (means_no_value(code)) return {};
    return result;
}

double evaluate_value_at(double x, int32_t* error) {
    CompiledExpression& program = current_program();
    const CompiledExpression::Outcome outcome = run_compiled(program, x);
    if (!outcome.ran) [[unlikely]] return evaluate_value_text(x, error);
    if (error) *error = outcome.code;
    return outcome.value;
}

double value_at(double x) {
    int32_t code = 0;
    const double value = evaluate_value_at(x, &code);
    return code != 0 ? 0.0 : value;
}

std::string_view last_substituted_text() {
    current_program();
    CompiledPoint& point = compiled_point();
    if (point.text_behind) write_substituted_text(point.last_x);
    return eval_context().substituted_text;
}

}  // namespace schnittpunkt
