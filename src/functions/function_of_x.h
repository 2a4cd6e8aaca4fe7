#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "expr/compiled_expression.h"
#include "expr/lower_case.h"
#include "expr/program_run.h"
#include "functions/variable_occurrences.h"

namespace schnittpunkt {

// The text compiled once as a function of x over the number type N, each call running the
// program on a stack of its own; where the program gives no value, `failed(x)` is the result.
template <class N, class Failed>
std::function<N(const N&)> function_of_x(std::string_view text, Failed failed) {
    struct Held {
        CompiledExpression program;
        std::vector<N> stack;
    };
    auto held = std::make_shared<Held>();
    std::string lowered;
    lower_case_into(text, lowered);
    std::vector<size_t> positions;
    find_variable_occurrences(lowered, "x", positions);
    held->program.compile(lowered, positions);
    return [held, failed](const N& x) {
        const RunOutcome<N> outcome = held->program.run_over(x, held->stack);
        if (outcome.code == 0) return outcome.value;
        return failed(x);
    };
}

}  // namespace schnittpunkt
