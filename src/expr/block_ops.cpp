/*
 * Rewrites a stack program into a shorter one by passing each op once through a small optimizer at
 * the end of the output. An op whose operands are constants there is replaced by its value, and a
 * binary op with a constant on its right absorbs that constant. Because each step looks at the
 * output and not at the input, folds build on each other: 1 2 + 4 * becomes 3 4 * and then 12.
 */
#include "expr/block_ops.h"

#include <span>
#include <vector>

#include "expr/builtin_functions.h"
#include "expr/number_rules.h"

namespace schnittpunkt {
namespace {

using Rules = NumberRules<double>;

// Both range tests rely on the order of the OpCode values, so a new op inside a range counts as
// one of its kind.
bool is_binary(OpCode code) {
    return code >= OpCode::Add && code <= OpCode::GreaterEqual;
}
bool has_constant_right(OpCode code) {
    return code >= OpCode::AddConstant && code <= OpCode::PowerConstant;
}

// How many values from the top of the stack the op takes where it may fold; 0 for none.
size_t folding_operands(const Op& op) {
    if (is_binary(op.code)) return 2;
    if (op.code == OpCode::Call) return op.count;
    const bool one = op.code == OpCode::Negate || op.code == OpCode::Scale ||
                     op.code == OpCode::Square || has_constant_right(op.code);
    return one ? 1 : 0;
}

// A constant op pushes exactly one value, so the last count ops are the top count operands when
// all of them are constants.
bool constants_on_top(const OpList& ops, size_t count) {
    if (count > ops.size()) return false;
    for (size_t i = ops.size() - count; i < ops.size(); ++i) {
        if (ops[i].code != OpCode::Constant) return false;
    }
    return true;
}

// The op's value over constant operands; false where it records a code.
bool fold(const Op& op, std::span<const double> operands, double& value) {
    int32_t code = 0;
    if (op.code == OpCode::Negate) {
        value = Rules::negate(operands[0]);
    } else if (op.code == OpCode::Scale) {
        value = Rules::scale(operands[0], op.number);
    } else if (op.code == OpCode::Square) {
        value = Rules::square(operands[0]);
    } else if (op.code == OpCode::Call) {
        value = Rules::call(*op.function, operands, code);
    } else if (has_constant_right(op.code)) {
        // The ops with a constant right operand must stand in the same order as the values of
        // Operator, since the distance from AddConstant is used as the operator.
        const auto op_index = static_cast<int>(op.code) - static_cast<int>(OpCode::AddConstant);
        value = apply_binary(static_cast<Operator>(op_index), operands[0], op.number, code);
    } else {
        value = apply_binary(operator_of(op.code), operands[0], operands[1], code);
    }
    return code == 0;
}

Op constant_op(double value) {
    Op op{};
    op.code = OpCode::Constant;
    op.number = value;
    return op;
}

void append(OpList& out, const Op& op, std::vector<double>& operands) {
    // The checks go before any folding: one left between a constant and its op would hide the
    // constant.
    if (op.code == OpCode::ExpectClear || op.code == OpCode::Checked) return;
    const size_t count = folding_operands(op);
    if (count != 0 && constants_on_top(out, count)) {
        operands.clear();
        for (size_t i = out.size() - count; i < out.size(); ++i) operands.push_back(out[i].number);
        double value;
        // A fold that records a code, such as 1 / 0, is dropped, and the op stays in the program
        // so that the run records the code itself.
        if (fold(op, operands, value)) {
            out.shrink(out.size() - count);
            out.emplace_back() = constant_op(value);
            return;
        }
    }
    // x 2 + becomes x and an add that carries the 2 in its number. A binary op has its operands
    // before it, so the output is not empty here.
    if (with_constant_right(op.code) != op.code && out.back().code == OpCode::Constant) {
        out.back().code = with_constant_right(op.code);
        return;
    }
    out.emplace_back() = op;
}

}  // namespace

OpList ops_for_blocks(const OpList& ops) {
    OpList out;
    out.reserve(ops.size());
    std::vector<double> operands;
    for (const Op& op : ops) append(out, op, operands);
    out.shrink_to_fit();
    return out;
}

}  // namespace schnittpunkt
