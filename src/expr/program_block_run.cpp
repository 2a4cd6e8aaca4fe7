#include <algorithm>
#include <cmath>

#include "expr/builtin_functions.h"
#include "expr/compiled_expression.h"
#include "expr/number_rules.h"

namespace schnittpunkt {
namespace {

using Rules = NumberRules<double>;

// Lanes of one block: enough to spread an op's dispatch thin, few enough that the slots of a
// usual program stay in the first-level cache; a deep stack runs fewer lanes at a time.
constexpr size_t kMostLanes = 64;
constexpr size_t kBlockValues = 32768;

// The ops that record a code on every point: such a program gives nothing worth a block.
bool records_everywhere(OpCode code) {
    return code == OpCode::Record || code == OpCode::RecordIfClear ||
           code == OpCode::UnknownOperator || code == OpCode::FailingCall;
}

// One block's run: each op over every lane before the next op. The values of a lane stand at
// the same place in each slot (slot k holds stack entry k of all lanes). A lane that records a
// code is only marked: its values run on but are never used, so no op needs a branch for it.
class BlockRun {
  public:
    BlockRun(double* slots, double* arguments, double* open, size_t lanes, const double* x,
             double* failed)
        : slots_(slots),
          arguments_(arguments),
          open_(open),
          lanes_(lanes),
          x_(x),
          failed_(failed) {}

    void run(const OpList& ops);
    // The topmost value of each lane: 0 where the ops leave nothing, as the single run's is.
    const double* result() {
        if (depth_ == 0) std::fill_n(slot(0), lanes_, 0.0);
        return slot(depth_ == 0 ? 0 : depth_ - 1);
    }

  private:
    double* slot(size_t index) const { return slots_ + index * lanes_; }
    double* push() { return slot(depth_++); }

    void variable(bool squared);
    void square(const double* from, double* to);
    template <Operator op>
    void binary();
    template <Operator op>
    void binary_constant(double right);
    void call(const Op& op);

    double* slots_;
    double* arguments_;  // one lane's arguments of a call in a row
    double* open_;       // the lanes whose square the quick test leaves open
    size_t lanes_;
    const double* x_;
    double* failed_;
    size_t depth_ = 0;
};

void BlockRun::variable(bool squared) {
    double* out = push();
    for (size_t i = 0; i < lanes_; ++i) failed_[i] = std::isfinite(x_[i]) ? failed_[i] : 1.0;
    if (squared) {
        square(x_, out);
    } else {
        std::copy(x_, x_ + lanes_, out);
    }
}

// The products first, with the quick test; the square rule's own test for the lanes it leaves
// open, and pow for the few that need it.
void BlockRun::square(const double* from, double* to) {
    // Locals, and the flags as doubles: so the first loop runs in vector registers.
    const size_t lanes = lanes_;
    double* const open = open_;
    for (size_t i = 0; i < lanes; ++i) {
        const double product = from[i] * from[i];
        open[i] = detail::square_surely_product(from[i], product) ? 0.0 : 1.0;
        to[i] = product;
    }
    for (size_t i = 0; i < lanes; ++i) {
        if (open[i] != 0.0 && detail::square_needs_pow(from[i], to[i])) [[unlikely]]
            to[i] = detail::library_power(from[i], 2.0);
    }
}

template <Operator op>
void BlockRun::binary() {
    --depth_;
    double* left = slot(depth_ - 1);
    const double* right = slot(depth_);
    for (size_t i = 0; i < lanes_; ++i) {
        int32_t code = 0;
        left[i] = Rules::binary<op>(left[i], right[i], code);
        failed_[i] = code != 0 ? 1.0 : failed_[i];  // a store either way: no branch
    }
}

template <Operator op>
void BlockRun::binary_constant(double right) {
    double* top = slot(depth_ - 1);
    for (size_t i = 0; i < lanes_; ++i) {
        int32_t code = 0;
        top[i] = Rules::binary<op>(top[i], right, code);
        failed_[i] = code != 0 ? 1.0 : failed_[i];  // a store either way: no branch
    }
}

void BlockRun::call(const Op& op) {
    const BuiltinFunction& function = *op.function;
    const size_t count = op.count;
    depth_ -= count;
    double* first = slot(depth_++);
    if (count == 1 && function.rule_over_lanes != nullptr) {
        function.rule_over_lanes(first, first, failed_, lanes_);
        return;
    }
    for (size_t i = 0; i < lanes_; ++i) {
        for (size_t k = 0; k < count; ++k) arguments_[k] = first[k * lanes_ + i];
        int32_t code = 0;
        first[i] = function.rule(ArgumentList(arguments_, count), code);
        failed_[i] = code != 0 ? 1.0 : failed_[i];  // a store either way: no branch
    }
}

#define SCHNITTPUNKT_BINARY_OPS(name) \
    case OpCode::name:                \
        binary<Operator::name>();     \
        break;
#define SCHNITTPUNKT_CONSTANT_OPS(name)             \
    case OpCode::name##Constant:                    \
        binary_constant<Operator::name>(op.number); \
        break;

void BlockRun::run(const OpList& ops) {
    for (const Op& op : ops) {
        switch (op.code) {
            case OpCode::Constant:
                std::fill_n(push(), lanes_, op.number);
                break;
            case OpCode::Variable:
                variable(false);
                break;
            case OpCode::SquareVariable:
                variable(true);
                break;
            case OpCode::Negate:
                for (double *top = slot(depth_ - 1), *end = top + lanes_; top != end; ++top) {
                    *top = Rules::negate(*top);
                }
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
            case OpCode::Square:
                square(slot(depth_ - 1), slot(depth_));
                std::copy_n(slot(depth_), lanes_, slot(depth_ - 1));
                break;
            case OpCode::Scale:
                for (double *top = slot(depth_ - 1), *end = top + lanes_; top != end; ++top) {
                    *top = Rules::scale(*top, op.number);
                }
                break;
            case OpCode::Call:
                call(op);
                break;
            // A recorded code leaves a lane to the single point, where the branch is taken.
            case OpCode::ExpectClear:
            case OpCode::Checked:
            case OpCode::UnknownOperator:
            case OpCode::FailingCall:
            case OpCode::Record:
            case OpCode::RecordIfClear:
                break;
        }
    }
}

#undef SCHNITTPUNKT_BINARY_OPS
#undef SCHNITTPUNKT_CONSTANT_OPS

}  // namespace

void CompiledExpression::prepare_blocks() {
    blocks_ready_ = true;
    runs_in_blocks_ = !main_.needs_text;
    size_t widest_call = 1;
    for (const Op& op : main_.ops) {
        if (records_everywhere(op.code)) runs_in_blocks_ = false;
        if (op.code == OpCode::Call) widest_call = std::max<size_t>(widest_call, op.count);
    }
    if (!runs_in_blocks_) return;
    // One slot more than the deepest stack: the room where a square is worked out.
    const size_t slots = main_.deepest_stack + 2;
    block_lanes_ = std::clamp<size_t>(kBlockValues / slots, 1, kMostLanes);
    block_slots_.assign(slots * block_lanes_, 0.0);
    block_arguments_.assign(widest_call, 0.0);
    block_open_.assign(block_lanes_, 0.0);
}

size_t CompiledExpression::run_block(const double* x, size_t count, double* values,
                                     double* failed) {
    if (!blocks_ready_) prepare_blocks();
    if (!runs_in_blocks_) {
        std::fill_n(failed, count, 1.0);
        return count;
    }
    const size_t lanes = std::min(count, block_lanes_);
    std::fill_n(failed, lanes, 0.0);
    BlockRun block(block_slots_.data(), block_arguments_.data(), block_open_.data(), lanes, x,
                   failed);
    block.run(main_.ops);
    std::copy(block.result(), block.result() + lanes, values);
    return lanes;
}

}  // namespace schnittpunkt
