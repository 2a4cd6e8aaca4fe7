#include "functions/compiled_function.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "expr/error_code.h"
#include "expr/evaluate.h"
#include "expr/format_number.h"
#include "expr/wide_lanes.h"
#include "functions/point_text.h"
#include "functions/variable_occurrences.h"

namespace schnittpunkt {
namespace {

// The block's values are written as whole points with code 0.
static_assert(sizeof(CompiledFunction::Point) == 16 &&
              offsetof(CompiledFunction::Point, value) == 0);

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

}  // namespace

CompiledFunction::CompiledFunction(std::string_view variable, std::string_view expression)
    : variable_(variable), expression_(expression) {
    find_variable_occurrences(expression_, variable_, positions_);
    program_.compile(expression_, positions_);
    point_text_.reserve(kMaxPointTextSize);
}

void CompiledFunction::write_substituted_text(double x, std::string& out) const {
    std::string point;
    append_point_text(point, x);
    substitute(out, expression_, variable_, point, positions_);
}

// Where the program declines the point and the text with the number written in would be long
// beside the expression (its tokens take 24 bytes a character), the program is compiled for the
// point text instead; a short text keeps the text path, which needs no heap once warm.
[[gnu::noinline]] CompiledExpression::Outcome CompiledFunction::run_at_point_text(double x) {
    point_text_.clear();
    append_point_text(point_text_, x);
    const size_t expression = expression_.size();
    const size_t count = positions_.size();
    const size_t substituted = expression - count * variable_.size() + count * point_text_.size();
    if (substituted > expression + expression / 2 + 4096) return program_.run_at_point(point_text_);
    return CompiledExpression::Outcome{0.0, kRunNeedsText};
}

// The text with x written in, evaluated in this function's own context; out of line, so that
// the compiled path needs no room on the stack for the text's code.
[[gnu::noinline]] CompiledFunction::Point CompiledFunction::evaluate_text(double x,
                                                                          bool with_text) {
    if (!text_) text_ = std::make_unique<EvalContext>();
    EvalContext& context = *text_;
    context.reset_detail();
    point_text_.clear();
    append_point_text(point_text_, x);
    substitute(substituted_, expression_, variable_, point_text_, positions_);
    Point point{0.0, 0};
    if (with_text) {
        const std::string_view text =
            evaluate_expression(context, substituted_, &point.value, &point.code);
        result_.assign(text.data(), text.size());
    } else {
        point.value = evaluate_value(context, substituted_, &point.code);
    }
    keep_detail(context.error_detail());
    return point;
}

// A point with a code, or one that the program declines.
[[gnu::noinline]] CompiledFunction::Point CompiledFunction::evaluate_rare(
    double x, CompiledExpression::Outcome outcome) {
    if (!outcome.ran()) {
        outcome = run_at_point_text(x);
        if (!outcome.ran()) return evaluate_text(x, false);
    }
    if (outcome.code != 0) keep_detail(program_.detail());
    return Point{outcome.value, outcome.code};
}

void CompiledFunction::evaluate_many(std::span<const double> x, std::span<Point> points) {
    for (size_t done = 0; done < x.size();) {
        const size_t count = std::min(x.size() - done, kBlock);
        const CompiledExpression::BlockOutcome block =
            program_.run_block(&x[done], count, block_values_.data(), block_failed_.data());
        write_values_with_zeros(block_values_.data(), block.count, &points[done]);
        // A point with a code goes through the single run again, for its detail and branch.
        if (block.any_failed) [[unlikely]] {
            for (size_t i = 0; i < block.count; ++i) {
                if (block_failed_[i] != 0.0) points[done + i] = evaluate(x[done + i]);
            }
        }
        done += block.count;
    }
}

std::string_view CompiledFunction::text_of_point(double x, const Point& point) {
    if (point.code != 0 || !program_.writes_numbers_plainly()) {
        return evaluate_with_text(x, nullptr, nullptr);
    }
    result_.clear();
    append_formatted_number(result_, point.value);
    return result_;
}

std::string_view CompiledFunction::evaluate_with_text(double x, double* value, int32_t* code) {
    CompiledExpression::Outcome outcome = program_.run(x);
    if (!outcome.ran()) outcome = run_at_point_text(x);
    Point point{outcome.value, outcome.code};
    if (outcome.ran()) {
        if (point.code != 0) keep_detail(program_.detail());
        result_.clear();
        if (!means_no_value(point.code)) {
            program_.append_result_text(result_, point.code, point.value,
                                        point.code != 0 ? std::string_view(detail_) : "");
        }
    } else {
        point = evaluate_text(x, true);
    }
    if (value) *value = point.value;
    if (code) *code = point.code;
    if (means_no_value(point.code)) return {};
    return result_;
}

}  // namespace schnittpunkt
