#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "cli/output_buffer.h"
#include "derivative/derivative_function.h"
#include "functions/compiled_function.h"

namespace schnittpunkt {

// The points of `at` and the lines that answer them. The expression is remembered from one
// point to the next, as in the window: an empty one evaluates the one given last. Points of one
// function wait in a block and are evaluated together; every line is what evaluating its point
// alone writes, in the order the points came.
class AtPoints {
  public:
    AtPoints(bool detail, bool derivative, OutputBuffer& out);
    AtPoints(const AtPoints&) = delete;
    AtPoints& operator=(const AtPoints&) = delete;

    // The point x of expression (UTF-8), answered at once.
    void evaluate_now(double x, std::string_view expression);
    // The point x of expression (UTF-8), answered by the next write_pending() at the latest.
    void add(double x, std::string_view expression);
    // Writes the lines of the points that wait.
    void write_pending();
    bool has_pending() const { return pending_ != 0; }

    // Whether every point answered gave a number with code 0.
    bool all_numbers() const { return all_numbers_; }

  private:
    void take_expression(std::string_view expression);
    void write_line(CompiledFunction& function, double x, CompiledFunction::Point point,
                    std::string_view result);
    void append_derivative(double x);

    // Lines enough to share the cost of a block evaluation, few enough to stay in the cache.
    static constexpr size_t kBlock = 256;

    bool detail_;
    bool derivative_;
    OutputBuffer& out_;
    bool all_numbers_ = true;
    std::string text_scratch_;
    std::string lowered_;
    std::string substituted_;
    std::optional<DerivativeFunction> slopes_;  // f' of the remembered expression
    std::string slope_text_;
    size_t pending_ = 0;
    std::array<double, kBlock> x_{};
    std::array<CompiledFunction::Point, kBlock> points_{};
};

}  // namespace schnittpunkt
