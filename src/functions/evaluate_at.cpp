#include "functions/evaluate_at.h"

#include <array>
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

// A program with the texts it was compiled for and the variable's positions in the expression.
struct KeptProgram {
    CompiledExpression program;
    std::string variable;
    std::string expression;
    std::vector<size_t> positions;
    uint64_t last_use = 0;  // 0: holds nothing
};

// Callers that take turns with a few functions (the readout evaluates both at the pointer, the
// plot each in turn) find their programs kept. Old programs stay only while the texts are short
// in all: a program costs memory in proportion to its text.
constexpr size_t kKeptPrograms = 4;
constexpr size_t kKeptCharacters = size_t{1} << 20;

// The remembered function, compiled for the remembered texts of one version.
struct CompiledPoint {
    std::array<KeptProgram, kKeptPrograms> kept;
    size_t current = 0;
    uint64_t uses = 0;
    uint64_t version = ~uint64_t{0};  // compiled for no version yet
    double last_x = 0.0;
    bool text_behind = false;  // the last point was run without writing its text
};

// At namespace scope, so that the path of every point asks no guard (no static initializer
// evaluates a function).
CompiledPoint the_compiled_point;

CompiledPoint& compiled_point() {
    return the_compiled_point;
}

// Where to compile the remembered texts: a free place, once the programs kept longest unused are
// let go until the texts kept fit the budget beside the new one.
KeptProgram& place_for_remembered(CompiledPoint& point, size_t characters) {
    for (;;) {
        size_t total = characters;
        KeptProgram* free = nullptr;
        KeptProgram* oldest = nullptr;
        for (KeptProgram& kept : point.kept) {
            if (kept.last_use == 0) {
                free = &kept;
            } else {
                total += kept.expression.size();
                if (oldest == nullptr || kept.last_use < oldest->last_use) oldest = &kept;
            }
        }
        if (free != nullptr && (total <= kKeptCharacters || oldest == nullptr)) return *free;
        *oldest = KeptProgram{};
    }
}

KeptProgram* kept_for_remembered(CompiledPoint& point, const EvalContext& context) {
    for (KeptProgram& kept : point.kept) {
        if (kept.last_use != 0 && kept.variable == context.current_variable &&
            kept.expression == context.current_expression) {
            return &kept;
        }
    }
    return nullptr;
}

void compile_remembered(CompiledPoint& point) {
    const EvalContext& context = eval_context();
    KeptProgram* kept = kept_for_remembered(point, context);
    if (kept == nullptr) {
        kept = &place_for_remembered(point, context.current_expression.size());
        kept->variable = context.current_variable;
        kept->expression = context.current_expression;
        find_variable_occurrences(kept->expression, kept->variable, kept->positions);
        kept->program.compile(kept->expression, kept->positions);
    }
    kept->last_use = ++point.uses;
    point.current = static_cast<size_t>(kept - point.kept.data());
    point.version = context.remembered_version;
}

// The program for the remembered texts as they stand.
KeptProgram& current_kept() {
    CompiledPoint& point = compiled_point();
    if (point.version != eval_context().remembered_version) [[unlikely]]
        compile_remembered(point);
    return point.kept[point.current];
}

CompiledExpression& current_program() {
    return current_kept().program;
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
    substitute(context.substituted_text, context.current_expression, context.current_variable,
               point, current_kept().positions);
    compiled_point().text_behind = false;
    return context.substituted_text;
}

// Where the program declines the point and the text with the number written in would be long
// beside the expression (its tokens take 24 bytes a character), the program is compiled for the
// point text instead; a short text keeps the text path, which needs no heap once warm.
[[gnu::noinline]] CompiledExpression::Outcome run_at_point_text(CompiledExpression& program,
                                                                double x) {
    EvalContext& context = eval_context();
    std::string& text = context.point_text;
    text.clear();
    append_point_text(text, x);
    const size_t expression = context.current_expression.size();
    const size_t count = current_kept().positions.size();
    const size_t substituted =
        expression - count * context.current_variable.size() + count * text.size();
    if (substituted > expression + expression / 2 + 4096) return program.run_at_point(text);
    return CompiledExpression::Outcome{0.0, 0, false};
}

// The compiled run, or nothing where the point takes the text.
CompiledExpression::Outcome run_compiled(CompiledExpression& program, double x) {
    CompiledPoint& point = compiled_point();
    point.last_x = x;
    point.text_behind = true;
    const CompiledExpression::Outcome outcome = program.run(x);
    if (outcome.ran) [[likely]]
        return outcome;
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
    if (!outcome.ran) [[unlikely]]
        return evaluate_value_text(x, error);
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
