#include "expr/operators.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "expr/error_code.h"
#include "expr/eval_context.h"

namespace schnittpunkt {
namespace {

// Built from the bit patterns: "e" is one unit in the last place above exp(1) on purpose.
constexpr double kPi = std::bit_cast<double>(uint64_t{0x400921FB54442D18});
constexpr double kE = std::bit_cast<double>(uint64_t{0x4005BF0A8B14576A});

bool is_below_zero(double x) {
    return x < 0 || std::isnan(x);
}
bool is_at_zero(double x) {
    return x == 0 || std::isnan(x);
}

// Whole means a 32-bit integer: 2^31 or an infinity is not whole, NaN is.
bool is_whole(double x) {
    if (std::isnan(x)) return true;
    return x >= -2147483648.0 && x <= 2147483647.0 && x == std::trunc(x);
}

double fail(int32_t code, double left) {
    eval_error(code);
    return left;
}

double power(double left, double right) {
    if (const int32_t code = power_error(left, right)) return fail(code, left);
    return std::pow(left, right);
}

double divide(double left, double right) {
    if (is_at_zero(right)) return fail(ErrorDivisionByZero, left);
    return left / right;
}

double unknown_operator(std::string_view op, double left) {
    eval_error_detail(op);
    return fail(ErrorUnknownOperator, left);
}

}  // namespace

int32_t power_error(double left, double right) {
    if (is_below_zero(left) && !is_whole(right)) return ErrorNegativeBase;
    if (is_at_zero(left) && is_below_zero(right)) return ErrorDivisionByZero;
    if (is_at_zero(left) && is_at_zero(right)) return ErrorZeroPowerZero;
    return ErrorNone;
}

double apply_operator(std::string_view op, double left, double right) {
    if (eval_error(-1) != 0) return left;
    if (op.size() == 1) {
        switch (op[0]) {
            // The comparisons follow IEEE: with a NaN side only "<>" holds.
            case '<':
                return left < right ? 1.0 : 0.0;
            case '>':
                return left > right ? 1.0 : 0.0;
            case '=':
                return left == right ? 1.0 : 0.0;
            // Adding 0.0 turns a negative-zero sum into +0: "-0-0" is 0.
            case '+':
                return left + right + 0.0;
            case '-':
                return left - right + 0.0;
            case '*':
                return left * right;
            case '/':
            case ':':
                return divide(left, right);
            case '^':
                return power(left, right);
            default:
                break;
        }
    } else if (op == "<>") {
        return left != right ? 1.0 : 0.0;
    } else if (op == "<=") {
        return left <= right ? 1.0 : 0.0;
    } else if (op == ">=") {
        return left >= right ? 1.0 : 0.0;
    }
    return unknown_operator(op, left);
}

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
