#include "cli/at_points.h"

#include <algorithm>
#include <span>

#include "cli/number_fields.h"
#include "cli/text_edge.h"
#include "expr/evaluate.h"
#include "expr/lower_case.h"
#include "functions/engine_state.h"

namespace schnittpunkt {
namespace {

constexpr std::string_view kVariable = "x";

// The remembered text given again as it stands, the usual line of a batch: ASCII is its own
// engine text, and a text equal to the remembered one (lowered) has no capitals left to lower.
bool is_remembered_as_given(std::string_view expression) {
    return expression == engine_state().remembered_expression() &&
           std::all_of(expression.begin(), expression.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

AtPoints::AtPoints(bool detail, bool derivative, OutputBuffer& out)
    : detail_(detail), derivative_(derivative), out_(out) {
    engine_state().remember(kVariable, {});
}

void AtPoints::evaluate_now(double x, std::string_view expression) {
    take_expression(expression);
    write_pending();
    CompiledFunction& function = engine_state().current();
    CompiledFunction::Point point{0.0, 0};
    const std::string_view result = function.evaluate_with_text(x, &point.value, &point.code);
    write_line(function, x, point, result);
}

void AtPoints::add(double x, std::string_view expression) {
    take_expression(expression);
    x_[pending_++] = x;
    if (pending_ == kBlock) write_pending();
}

void AtPoints::write_pending() {
    if (pending_ == 0) return;
    CompiledFunction& function = engine_state().current();
    const std::span<const double> x(x_.data(), pending_);
    const std::span<CompiledFunction::Point> points(points_.data(), pending_);
    pending_ = 0;
    function.evaluate_many(x, points);
    for (size_t i = 0; i < x.size(); ++i) {
        write_line(function, x[i], points[i], function.text_of_point(x[i], points[i]));
    }
}

// A new expression becomes the remembered one once the points of the old one are answered; an
// empty one, or the remembered one again, changes nothing.
void AtPoints::take_expression(std::string_view expression) {
    EngineState& engine = engine_state();
    if (expression.empty() || is_remembered_as_given(expression)) return;
    lower_case_into(engine_text(expression, text_scratch_), lowered_);
    if (lowered_.empty() || lowered_ == engine.remembered_expression()) return;
    write_pending();
    engine.remember(kVariable, lowered_);
    if (derivative_) slopes_.emplace(lowered_);
}

void AtPoints::write_line(CompiledFunction& function, double x, CompiledFunction::Point point,
                          std::string_view result) {
    append_utf8(out_, result);
    if (detail_) {
        out_.append('\t');
        append_int(out_, point.code);
        out_.append('\t');
        append_bits(out_, point.value);
        out_.append('\t');
        function.write_substituted_text(x, substituted_);
        append_utf8(out_, substituted_);
    }
    const bool number = is_number_text(result);
    if (derivative_) {
        out_.append('\t');
        // A message instead of a value has no f' either.
        if (number && slopes_) append_derivative(x);
    }
    out_.end_line();
    if (point.code != 0 || !number) all_numbers_ = false;
}

void AtPoints::append_derivative(double x) {
    slope_text_.clear();
    append_slope_text(slope_text_, slopes_->slope_at(x));
    out_.append(slope_text_);
}

}  // namespace schnittpunkt
