#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "expr/compiled_expression.h"
#include "expr/number_rules.h"
#include "expr/program.h"

namespace schnittpunkt {

namespace detail {

// An operator of two values: the left one is popped, and kept once an error is recorded.
template <class Rules, Operator op, class Number>
[[gnu::always_inline]] inline void binary_popped(Number*& below, Number& top, int32_t& error) {
    const Number left = *below--;
    top = error == 0 ? Rules::template binary<op>(left, top, error) : left;
}

// The same with the constant right operand that the op holds.
template <class Rules, Operator op, class Number>
[[gnu::always_inline]] inline void binary_constant(Number& top, double right, int32_t& error) {
    if (error == 0) top = Rules::template binary<op>(top, Rules::constant(right), error);
}

}  // namespace detail

// The one run loop, over any number type that has NumberRules: runs the ops of a way, and where
// a check finds an error recorded, those of its branch. The topmost value stays in a local (a
// register for doubles); a push stores it below the new one, and an operator pops its left
// operand, which it keeps once an error is recorded. stack holds the values below the topmost;
// it grows where a branch needs more.
template <class Number>
RunOutcome<Number> CompiledExpression::run_way(const Way& main, bool at_point, Number x,
                                               std::vector<Number>& stack) {
    using Rules = NumberRules<Number>;
    if (main.needs_text) return {Number{}, 0, false};
    left_over_ = main.left_over;
    // Locals, so that they stay in registers across the calls.
    Number* below = stack.data();  // the slot of the value below the topmost
    Number top{};                  // the topmost value, stored by the first push into slot 1
    int32_t error = 0;
    detail_ = {};  // written by the ops that store one
    const auto push = [&](const Number& value) {
        *++below = top;
        top = value;
    };
    const Op* op_pointer = main.ops.begin();
    const Op* end = main.ops.end();
    while (op_pointer != end) {
        const Op& op = *op_pointer++;
        switch (op.code) {
            case OpCode::Constant:
                push(Rules::constant(op.number));
                break;
            case OpCode::Variable: {
                int32_t failure = 0;
                push(Rules::variable(x, failure));
                if (failure != 0) [[unlikely]] {
                    error = failure;
                    detail_ = Rules::variable_detail(x);
                }
                break;
            }
            case OpCode::SquareVariable: {
                int32_t failure = 0;
                const Number value = Rules::variable(x, failure);
                if (failure != 0) [[unlikely]] {
                    error = failure;
                    detail_ = Rules::variable_detail(x);
                    push(value);
                } else {
                    push(error == 0 ? Rules::square(value) : value);
                }
                break;
            }
            case OpCode::Negate:
                top = Rules::negate(top);
                break;
            case OpCode::Add:
                detail::binary_popped<Rules, Operator::Add>(below, top, error);
                break;
            case OpCode::Subtract:
                detail::binary_popped<Rules, Operator::Subtract>(below, top, error);
                break;
            case OpCode::Multiply:
                detail::binary_popped<Rules, Operator::Multiply>(below, top, error);
                break;
            case OpCode::Divide:
                detail::binary_popped<Rules, Operator::Divide>(below, top, error);
                break;
            case OpCode::Power:
                detail::binary_popped<Rules, Operator::Power>(below, top, error);
                break;
            case OpCode::Less:
                detail::binary_popped<Rules, Operator::Less>(below, top, error);
                break;
            case OpCode::Greater:
                detail::binary_popped<Rules, Operator::Greater>(below, top, error);
                break;
            case OpCode::Equal:
                detail::binary_popped<Rules, Operator::Equal>(below, top, error);
                break;
            case OpCode::NotEqual:
                detail::binary_popped<Rules, Operator::NotEqual>(below, top, error);
                break;
            case OpCode::LessEqual:
                detail::binary_popped<Rules, Operator::LessEqual>(below, top, error);
                break;
            case OpCode::GreaterEqual:
                detail::binary_popped<Rules, Operator::GreaterEqual>(below, top, error);
                break;
            case OpCode::AddConstant:
                detail::binary_constant<Rules, Operator::Add>(top, op.number, error);
                break;
            case OpCode::SubtractConstant:
                detail::binary_constant<Rules, Operator::Subtract>(top, op.number, error);
                break;
            case OpCode::MultiplyConstant:
                detail::binary_constant<Rules, Operator::Multiply>(top, op.number, error);
                break;
            case OpCode::DivideConstant:
                detail::binary_constant<Rules, Operator::Divide>(top, op.number, error);
                break;
            case OpCode::PowerConstant:
                detail::binary_constant<Rules, Operator::Power>(top, op.number, error);
                break;
            case OpCode::UnknownOperator:
                top = *below--;
                if (error == 0) {
                    error = op.error;
                    detail_ = name_of(op);
                }
                break;
            case OpCode::Call: {
                // The arguments in a row in memory: the topmost goes into its slot above the rest.
                below[1] = top;
                Number* const arguments = below + 2 - op.count;
                int32_t failure = 0;
                top = Rules::call(*op.function, std::span<const Number>(arguments, op.count),
                                  failure);
                if (failure != 0) [[unlikely]] {
                    error = failure;
                    if (detail_is_function_name(failure)) detail_ = op.function->name;
                }
                below = arguments - 1;
                break;
            }
            case OpCode::FailingCall:
                below = below + 1 - op.count;
                detail_ = name_of(op);
                error = op.error;
                top = Rules::constant(0.0);
                break;
            case OpCode::Record:
                if (op.name.size != 0) detail_ = name_of(op);
                error = op.error;
                break;
            case OpCode::RecordIfClear:
                if (error == 0) {
                    error = op.error;
                    if (op.name.size != 0) detail_ = name_of(op);
                }
                break;
            case OpCode::Scale:
                top = Rules::scale(top, op.number);
                break;
            case OpCode::Square:
                if (error == 0) top = Rules::square(top);
                break;
            case OpCode::ExpectClear:
                if (error != 0) {
                    // The way on is the branch for this check, which has no checks of its own.
                    const size_t depth = static_cast<size_t>(below - stack.data());
                    const Way* branch = branch_for(op.count, at_point);
                    if (branch == nullptr || branch->needs_text) return {Number{}, 0, false};
                    reserve_stack(stack, branch->deepest_stack);
                    below = stack.data() + depth;  // the stack may have grown
                    left_over_ = branch->left_over;
                    op_pointer = branch->ops.begin();
                    end = branch->ops.end();
                }
                break;
            case OpCode::Checked:
                break;
        }
    }
    return {top, error, true};
}

}  // namespace schnittpunkt
