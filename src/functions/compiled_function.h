#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "expr/compiled_expression.h"
#include "expr/eval_context.h"

namespace schnittpunkt {

// A function of one variable that its holder evaluates at any x: compiled once from its two
// texts, it owns its program, the program's stack, its error detail and, for the rare points
// that need the text, a text evaluation of its own. Every point gives what evaluating the
// expression with x written in place of every occurrence of the variable would give. Held
// functions share no mutable state, so each may be evaluated on a thread of its own (a function
// by one thread at a time).
class CompiledFunction {
  public:
    // expression as the caller hands it (callers lower-case first); the variable stands where an
    // Identifier token of the expression equals it byte for byte.
    CompiledFunction(std::string_view variable, std::string_view expression);
    CompiledFunction(CompiledFunction&&) noexcept = default;
    CompiledFunction& operator=(CompiledFunction&&) noexcept = default;

    struct Point {
        double value;
        int32_t code;
    };
    // The value and the code at x.
    Point evaluate(double x) {
        const CompiledExpression::Outcome outcome = program_.run(x);
        if (outcome.code != 0) [[unlikely]]  // a code, or no run
            return evaluate_rare(x, outcome);
        return Point{outcome.value, 0};
    }
    // The point at each x[i] into points[i] (as many as x has), each bit for bit what
    // evaluate(x[i]) gives, and error_detail() afterwards too; the points run in blocks. Once
    // warm, it allocates nothing where evaluate would not.
    void evaluate_many(std::span<const double> x, std::span<Point> points);

    // The result text of a point that evaluate_many gave at x: what evaluate_with_text gives
    // there, worked out again only where the number alone does not tell it.
    std::string_view text_of_point(double x, const Point& point);

    // The value at x; 0.0 wherever a code is recorded.
    double value_at(double x) {
        const Point point = evaluate(x);
        return point.code != 0 ? 0.0 : point.value;
    }
    // The value, the code and the result text at x; the text is empty where the function has no
    // value at x (means_no_value) and views into this function until its next evaluation.
    std::string_view evaluate_with_text(double x, double* value, int32_t* code);

    // The detail that the last evaluation stored with its code (the name in "Unbekannte
    // Konstante: foo"), empty where it stored none.
    std::string_view error_detail() const { return detail_; }

    // The expression with x written in: the text whose evaluation the point's result equals.
    void write_substituted_text(double x, std::string& out) const;

    const std::string& variable() const { return variable_; }
    const std::string& expression() const { return expression_; }
    // The ops of the compiled program as text (program.h).
    std::string dump() const { return program_.dump(); }

  private:
    Point evaluate_rare(double x, CompiledExpression::Outcome outcome);
    CompiledExpression::Outcome run_at_point_text(double x);
    Point evaluate_text(double x, bool with_text);
    void keep_detail(std::string_view detail) { detail_.assign(detail.data(), detail.size()); }

    std::string variable_;
    std::string expression_;
    std::vector<size_t> positions_;  // of the variable in the expression
    CompiledExpression program_;
    std::string detail_;
    std::string point_text_;  // x as it is written in
    std::string substituted_;
    std::string result_;
    std::unique_ptr<EvalContext> text_;  // made for the first point that needs the text
    static constexpr size_t kBlock = 256;
    std::array<double, kBlock> block_values_{};
    std::array<double, kBlock> block_failed_{};
};

}  // namespace schnittpunkt
