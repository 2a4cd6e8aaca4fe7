#include "derivative/derivative_function.h"

#include <cmath>
#include <cstddef>

#include "derivative/slope_number_rules.h"
#include "derivative/slope_operators.h"
#include "expr/format_number.h"
#include "expr/program_run.h"
#include "functions/variable_occurrences.h"

namespace schnittpunkt {

DerivativeFunction::DerivativeFunction(std::string_view expression) {
    std::vector<size_t> positions;
    find_variable_occurrences(expression, "x", positions);
    program_.compile(expression, positions);
}

double DerivativeFunction::slope_at(double x) {
    // A point that needs the text lies behind a syntax error: f has no value there either.
    const RunOutcome<SlopeNumber> outcome = program_.run_over(slope_variable(x), stack_);
    if (outcome.code != 0 || !std::isfinite(outcome.value.value())) return kNoSlope;
    return std::isfinite(outcome.value.slope()) ? outcome.value.slope() : kNoSlope;
}

void append_slope_text(std::string& out, double slope) {
    if (std::isfinite(slope)) append_formatted_number(out, slope);
}

}  // namespace schnittpunkt
