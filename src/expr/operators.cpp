/*
 * Evaluates operators and constants given by their text, reporting failures through the eval_error
 * functions instead of the return value. Operator text is first resolved to an Operator, then
 * computed by the shared number rules.
 */
#include "expr/operators.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "expr/error_code.h"
#include "expr/eval_context.h"
#include "expr/number_rules.h"
#include "expr/operator_table.h"

namespace schnittpunkt {
namespace {

// Built from the bit patterns: "e" is one unit in the last place above exp(1) on purpose.
constexpr double kPi = std::bit_cast<double>(uint64_t{0x400921FB54442D18});
constexpr double kE = std::bit_cast<double>(uint64_t{0x4005BF0A8B14576A});

double fail(int32_t code, double left) {
    eval_error(code);
    return left;
}

double unknown_operator(std::string_view op, double left) {
    eval_error_detail(op);
    return fail(ErrorUnknownOperator, left);
}

}  // namespace

double apply_operator(std::string_view op, double left, double right) {
    // The -1 call only asks whether a code is already recorded; the check comes before the lookup,
    // so a later unknown operator cannot replace the first error's detail.
    if (eval_error(-1) != 0) return left;
    const std::optional<Operator> known = find_operator(op);
    if (!known) return unknown_operator(op, left);
    int32_t code = 0;
    const double value = apply_binary(*known, left, right, code);
    if (code != 0) eval_error(code);
    return value;
}

// Matching is exact and case-sensitive: "PI" gives nothing.
std::optional<double> constant_value(std::string_view name) {
    if (name == "pi") return kPi;
    if (name == "e") return kE;
    return std::nullopt;
}

double lookup_constant(std::string_view name) {
    if (const std::optional<double> value = constant_value(name)) return *value;
    eval_error_detail(name);
    eval_error(ErrorUnknownConstant);
    return 0.0;
}

}  // namespace schnittpunkt
