#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "expr/builtin_functions.h"
#include "expr/compiled_expression.h"
#include "expr/number_rules.h"
#include "expr/program.h"

namespace schnittpunkt {
namespace detail {

// The registers of a run: the topmost value stays in a local (a register for doubles); a push
// stores it below the new one, and an operator pops its left operand, which it keeps once an
// error is recorded. A plain run (doubles, plain ops alone, see is_plain) keeps no error state:
// error only marks the point for the full run, which takes it again wherever a rule records a
// code or a square may not be its product; nothing it does is then kept.
template <class Number, bool plain>
struct RunRegisters {
    using Rules = NumberRules<Number>;
    static_assert(!plain || std::is_same_v<Number, double>);

    Number* below;  // the slot of the value below the topmost
    Number top;     // stored by the first push into slot 1
    int32_t error;

    [[gnu::always_inline]] void push(const Number& value) {
        *++below = top;
        top = value;
    }
    template <Operator op>
    [[gnu::always_inline]] void binary() {
        const Number left = *below--;
        if (plain) {
            top = Rules::template binary<op>(left, top, error);
        } else {
            top = error == 0 ? Rules::template binary<op>(left, top, error) : left;
        }
    }
    // The same with the constant right operand that the op holds.
    template <Operator op>
    [[gnu::always_inline]] void binary_constant(double right) {
        if (plain || error == 0) {
            top = Rules::template binary<op>(top, Rules::constant(right), error);
        }
    }
    // x, or x^2 for SquareVariable (which keeps x once an error is recorded).
    [[gnu::always_inline]] void variable(const Number& x, bool squared, std::string_view& detail) {
        int32_t failure = 0;
        const Number value = Rules::variable(x, failure);
        if (plain && squared) {
            // A non-finite x has no square that is surely the product: the point is marked, and
            // the full run reads x.
            push(x);
            square();
        } else if (plain) {
            error |= failure;
            push(value);
        } else if (failure != 0) [[unlikely]] {
            error = failure;
            detail = Rules::variable_detail(x);
            push(value);
        } else {
            push(squared && error == 0 ? Rules::square(value) : value);
        }
    }
    // A plain run takes the product where it is surely pow's (without calling anything).
    [[gnu::always_inline]] void square() {
        if constexpr (plain) {
            const double product = top * top;
            if (!square_surely_product_moderate(top, product)) [[unlikely]]
                error |= static_cast<int32_t>(square_needs_pow(top, product));
            top = product;
        } else if (error == 0) {
            top = Rules::square(top);
        }
    }
    // The arguments in a row in memory: the topmost goes into its slot above the rest. The
    // function's code comes back in failure, which lives outside the run's frame (a local whose
    // address a call takes would cost the loop its registers and a stack guard).
    [[gnu::always_inline]] void call(const Op& op, std::string_view& detail, int32_t& failure) {
        below[1] = top;
        Number* const arguments = below + 2 - op.count;
        failure = 0;
        top = Rules::call(*op.function, std::span<const Number>(arguments, op.count), failure);
        if (failure != 0) [[unlikely]] {
            error = failure;
            if (detail_is_function_name(failure)) detail = op.function->name;
        }
        below = arguments - 1;
    }
};

}  // namespace detail

// Where a check finds an error recorded: the branch whose ops follow, with the stack grown for
// it; nothing where the point needs the text.
template <class Number>
const Way* CompiledExpression::branch_to_take(uint32_t check, bool at_point,
                                              std::vector<Number>& stack) {
    const Way* branch = branch_for(check, at_point);
    if (branch == nullptr || branch->needs_text) return nullptr;
    reserve_stack(stack, branch->deepest_stack);
    left_over_ = branch->left_over;
    return branch;
}

// Whether an op calls nothing and records no code but by its operator's rule: a way of these
// alone runs in the loop built for them, which keeps its values in registers that no call
// takes (a square is the product or leaves the point to the full run).
constexpr bool is_plain(OpCode code) {
    switch (code) {
        case OpCode::Power:
        case OpCode::PowerConstant:
        case OpCode::UnknownOperator:
        case OpCode::Call:
        case OpCode::FailingCall:
        case OpCode::Record:
        case OpCode::RecordIfClear:
        case OpCode::ExpectClear:
        case OpCode::Checked:
            return false;
        default:
            return true;
    }
}

// The case of an op, which a plain way reaches only where the op is plain.
#define SCHNITTPUNKT_CASE(name) \
    case OpCode::name:          \
        if (!is_plain(OpCode::name) && plain) __builtin_unreachable();
// The cases of the operators of two values, whose rules stand once in the number rules.
#define SCHNITTPUNKT_BINARY_OPS(name)    \
    SCHNITTPUNKT_CASE(name)              \
    r.template binary<Operator::name>(); \
    break;
#define SCHNITTPUNKT_CONSTANT_OPS(name)                    \
    SCHNITTPUNKT_CASE(name##Constant)                      \
    r.template binary_constant<Operator::name>(op.number); \
    break;
// The variable squared and the constant op after it, fused for the single plain run.
#define SCHNITTPUNKT_SQUARED_CONSTANT_OPS(name)            \
    SCHNITTPUNKT_CASE(SquareVariable##name##Constant)      \
    r.variable(x, true, detail_);                          \
    r.template binary_constant<Operator::name>(op.number); \
    break;

// The one run loop, over any number type that has NumberRules: runs the ops of a way, and where
// a check finds an error recorded, those of its branch. stack holds the values below the
// topmost and is sized for the way (reserve_stack). plain: the way holds plain ops alone.
template <class Number, bool plain>
[[gnu::always_inline]] inline RunOutcome<Number> CompiledExpression::run_ops(
    const Way& main, bool at_point, Number x, std::vector<Number>& stack) {
    using Rules = NumberRules<Number>;
    detail::RunRegisters<Number, plain> r{stack.data(), Number{}, 0};
    const Op* op_pointer = main.ops.begin();
    for (const Op* end = main.ops.end(); op_pointer != end;) {
        const Op& op = *op_pointer++;
        switch (op.code) {
            case OpCode::Constant:
                r.push(Rules::constant(op.number));
                break;
            case OpCode::Variable:
                r.variable(x, false, detail_);
                break;
            case OpCode::SquareVariable:
                r.variable(x, true, detail_);
                break;
            case OpCode::Negate:
                r.top = Rules::negate(r.top);
                break;
                SCHNITTPUNKT_BINARY_OPS(Add)
                SCHNITTPUNKT_BINARY_OPS(Subtract)
                SCHNITTPUNKT_BINARY_OPS(Multiply)
                SCHNITTPUNKT_BINARY_OPS(Divide)
                SCHNITTPUNKT_BINARY_OPS(Power)
                SCHNITTPUNKT_BINARY_OPS(Less)
                SCHNITTPUNKT_BINARY_OPS(Greater)
                SCHNITTPUNKT_BINARY_OPS(Equal)
                SCHNITTPUNKT_BINARY_OPS(NotEqual)
                SCHNITTPUNKT_BINARY_OPS(LessEqual)
                SCHNITTPUNKT_BINARY_OPS(GreaterEqual)
                SCHNITTPUNKT_CONSTANT_OPS(Add)
                SCHNITTPUNKT_CONSTANT_OPS(Subtract)
                SCHNITTPUNKT_CONSTANT_OPS(Multiply)
                SCHNITTPUNKT_CONSTANT_OPS(Divide)
                SCHNITTPUNKT_CONSTANT_OPS(Power)
                SCHNITTPUNKT_SQUARED_CONSTANT_OPS(Add)
                SCHNITTPUNKT_SQUARED_CONSTANT_OPS(Subtract)
                SCHNITTPUNKT_SQUARED_CONSTANT_OPS(Multiply)
                SCHNITTPUNKT_SQUARED_CONSTANT_OPS(Divide)
            case OpCode::Square:
                r.square();
                break;
            case OpCode::Scale:
                r.top = Rules::scale(r.top, op.number);
                break;
                SCHNITTPUNKT_CASE(Call)
                r.call(op, detail_, call_code_);
                break;
                SCHNITTPUNKT_CASE(UnknownOperator)
                r.top = *r.below--;
                if (r.error == 0) record(op, r.error);
                break;
                SCHNITTPUNKT_CASE(FailingCall)
                r.below = r.below + 1 - op.count;
                r.top = Rules::constant(0.0);
                record(op, r.error);
                break;
                SCHNITTPUNKT_CASE(RecordIfClear)
                if (r.error == 0) record(op, r.error);
                break;
                SCHNITTPUNKT_CASE(Record)
                record(op, r.error);
                break;
                SCHNITTPUNKT_CASE(ExpectClear)
                if (r.error != 0) {
                    // The way on is the branch for this check, which has no checks of its own.
                    const ptrdiff_t depth = r.below - stack.data();
                    const Way* branch = branch_to_take(op.count, at_point, stack);
                    if (branch == nullptr) return {Number{}, kRunNeedsText};
                    r.below = stack.data() + depth;
                    op_pointer = branch->ops.begin();
                    end = branch->ops.end();
                }
                break;
                SCHNITTPUNKT_CASE(Checked)
                break;
            default:  // every op has its case above
                __builtin_unreachable();
        }
    }
    return {r.top, r.error};
}

// A run of a way, which keeps the error state.
template <class Number>
[[gnu::always_inline]] inline RunOutcome<Number> CompiledExpression::run_way(
    const Way& main, bool at_point, Number x, std::vector<Number>& stack) {
    if (main.needs_text) return {Number{}, kRunNeedsText};
    left_over_ = main.left_over;
    detail_ = {};  // written by the ops that store one
    return run_ops<Number, false>(main, at_point, x, stack);
}

// A plain way's run at x, inlined into each of its callers: a point it marks goes the full way.
[[gnu::always_inline]] inline CompiledExpression::Outcome CompiledExpression::run_plain(
    const Way& plain_way, double x) {
    const Outcome outcome = run_ops<double, true>(plain_way, false, x, stack_);
    if (outcome.code != 0) [[unlikely]]  // a plain way is the main way of a run at x
        return run_full_main(*this, x);
    return outcome;
}

#undef SCHNITTPUNKT_BINARY_OPS
#undef SCHNITTPUNKT_CONSTANT_OPS
#undef SCHNITTPUNKT_SQUARED_CONSTANT_OPS
#undef SCHNITTPUNKT_CASE

}  // namespace schnittpunkt
