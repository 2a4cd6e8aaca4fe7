#include "areas/complex_of_text.h"

#include <memory>
#include <string>
#include <vector>

#include "enclosure/complex_number_rules.h"
#include "expr/compiled_expression.h"
#include "expr/lower_case.h"
#include "expr/program_run.h"
#include "functions/variable_occurrences.h"

namespace schnittpunkt {
namespace {

struct HeldProgram {
    CompiledExpression program;
    std::vector<ComplexBall> stack;
};

}  // namespace

ComplexFunction complex_of_text(std::string_view text) {
    auto held = std::make_shared<HeldProgram>();
    std::string lowered;
    lower_case_into(text, lowered);
    std::vector<size_t> positions;
    find_variable_occurrences(lowered, "x", positions);
    held->program.compile(lowered, positions);
    return [held](const ComplexBall& z) {
        const RunOutcome<ComplexBall> outcome = held->program.run_over(z, held->stack);
        if (outcome.ran && outcome.code == 0) return outcome.value;
        ComplexBall none = z;
        acb_indeterminate(none.get());
        return none;
    };
}

}  // namespace schnittpunkt
