#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "expr/block_ops.h"
#include "expr/builtin_functions.h"
#include "expr/compiled_expression.h"
#include "expr/number_rules.h"
#include "expr/wide_lanes.h"

namespace schnittpunkt {
namespace {

using Rules = NumberRules<double>;

// Lanes of one block: enough to spread an op's dispatch thin, few enough that the slots of a
// usual program stay in the first-level cache; a deep stack runs fewer lanes at a time.
constexpr size_t kMostLanes = 256;
constexpr size_t kBlockValues = 32768;
// Past this many ops a block takes the main way's own, rather than hold a second copy of them.
constexpr size_t kMostCopiedOps = size_t{1} << 16;

// The ops that record a code on every point: such a program gives nothing worth a block.
bool records_everywhere(OpCode code) {
    return code == OpCode::Record || code == OpCode::RecordIfClear ||
           code == OpCode::UnknownOperator || code == OpCode::FailingCall;
}

bool reads_x(OpCode code) {
    return code == OpCode::Variable || code == OpCode::SquareVariable;
}

// One block's run: each op over every lane before the next op. Stack entry k of every lane is
// read from entries[k] and written to rooms[k], lane i at index i; the variable's entry is x
// itself. A lane that records a code is only marked: its values run on but are never used, so no
// op needs a branch for it.
class BlockRun {
  public:
    BlockRun(double** rooms, const double** entries, double* arguments, double* open, size_t lanes,
             const double* x, double* failed, bool wide)
        : rooms_(rooms),
          entries_(entries),
          arguments_(arguments),
          open_(open),
          lanes_(lanes),
          x_(x),
          failed_(failed),
          wide_(wide) {}

    // The ops over the block, after marking the lanes whose x is no number where x is read.
    void run(const OpList& ops, bool reads_x);
    // The topmost value of each lane: 0 where the ops leave nothing, as the single run's is.
    const double* result() {
        if (depth_ == 0) std::fill_n(rooms_[0], lanes_, 0.0);
        return depth_ == 0 ? rooms_[0] : entries_[depth_ - 1];
    }

  private:
    // The top entry, to be written in its own room.
    double* replace_top() { return rooms_[depth_ - 1]; }

    void constant(double value);
    void square_top();
    void square(const double* from, double* to);
    template <Operator op>
    void binary();
    template <Operator op>
    void binary_constant(double right);
    void unary(double (*rule)(double, double), double number);
    void call(const Op& op);

    double** rooms_;
    const double** entries_;
    double* arguments_;  // one lane's arguments of a call in a row
    double* open_;       // the lanes whose square the quick test leaves open
    size_t lanes_;
    const double* x_;
    double* failed_;
    bool wide_;
    size_t depth_ = 0;
};

void BlockRun::constant(double value) {
    std::fill_n(rooms_[depth_], lanes_, value);
    entries_[depth_] = rooms_[depth_];
    ++depth_;
}

// The top squared: its room is read while the square is written, so the square goes into the
// free room above the top, which then becomes the top's.
void BlockRun::square_top() {
    const size_t top = depth_ - 1;
    if (entries_[top] == rooms_[top]) std::swap(rooms_[top], rooms_[depth_]);
    square(entries_[top], rooms_[top]);
    entries_[top] = rooms_[top];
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
    const auto settle = [&](size_t i) {
        if (open[i] != 0.0 && detail::square_needs_pow(from[i], to[i])) [[unlikely]]
            to[i] = detail::library_power(from[i], 2.0);
    };
    // Few lanes are open: four flags at a time by their bits.
    size_t i = 0;
    for (; i + 4 <= lanes; i += 4) {
        const uint64_t any =
            std::bit_cast<uint64_t>(open[i]) | std::bit_cast<uint64_t>(open[i + 1]) |
            std::bit_cast<uint64_t>(open[i + 2]) | std::bit_cast<uint64_t>(open[i + 3]);
        if (any == 0) [[likely]]
            continue;
        for (size_t k = i; k < i + 4; ++k) settle(k);
    }
    for (; i < lanes; ++i) settle(i);
}

template <Operator op>
void BlockRun::binary() {
    --depth_;
    const double* left = entries_[depth_ - 1];
    const double* right = entries_[depth_];
    double* out = replace_top();
    for (size_t i = 0; i < lanes_; ++i) {
        int32_t code = 0;
        out[i] = Rules::binary<op>(left[i], right[i], code);
        failed_[i] = code != 0 ? 1.0 : failed_[i];  // a store either way: no branch
    }
    entries_[depth_ - 1] = out;
}

template <Operator op>
void BlockRun::binary_constant(double right) {
    const double* in = entries_[depth_ - 1];
    double* out = replace_top();
    for (size_t i = 0; i < lanes_; ++i) {
        int32_t code = 0;
        out[i] = Rules::binary<op>(in[i], right, code);
        failed_[i] = code != 0 ? 1.0 : failed_[i];  // a store either way: no branch
    }
    entries_[depth_ - 1] = out;
}

double negate(double value, double) {
    return Rules::negate(value);
}
double scale(double value, double factor) {
    return Rules::scale(value, factor);
}

[[gnu::always_inline]] inline void BlockRun::unary(double (*rule)(double, double), double number) {
    const double* in = entries_[depth_ - 1];
    double* out = replace_top();
    for (size_t i = 0; i < lanes_; ++i) out[i] = rule(in[i], number);
    entries_[depth_ - 1] = out;
}

void BlockRun::call(const Op& op) {
    const BuiltinFunction& function = *op.function;
    const size_t count = op.count;
    depth_ -= count;
    const size_t first = depth_++;
    double* out = rooms_[first];
    if (count == 1 && function.rule_over_lanes != nullptr) {
        function.rule_over_lanes(entries_[first], out, failed_, lanes_, wide_);
    } else {
        for (size_t i = 0; i < lanes_; ++i) {
            for (size_t k = 0; k < count; ++k) arguments_[k] = entries_[first + k][i];
            int32_t code = 0;
            out[i] = function.rule(ArgumentList(arguments_, count), code);
            failed_[i] = code != 0 ? 1.0 : failed_[i];  // a store either way: no branch
        }
    }
    entries_[first] = out;
}

#define SCHNITTPUNKT_BINARY_OPS(name) \
    case OpCode::name:                \
        binary<Operator::name>();     \
        break;
#define SCHNITTPUNKT_CONSTANT_OPS(name)             \
    case OpCode::name##Constant:                    \
        binary_constant<Operator::name>(op.number); \
        break;

void BlockRun::run(const OpList& ops, bool reads_x) {
    for (size_t i = 0; i < lanes_; ++i) {
        failed_[i] = reads_x && !std::isfinite(x_[i]) ? 1.0 : 0.0;
    }
    for (const Op& op : ops) {
        switch (op.code) {
            case OpCode::Constant:
                constant(op.number);
                break;
            case OpCode::Variable:
                entries_[depth_++] = x_;
                break;
            case OpCode::SquareVariable:
                square(x_, rooms_[depth_]);
                entries_[depth_] = rooms_[depth_];
                ++depth_;
                break;
            case OpCode::Negate:
                unary(negate, 0.0);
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
                square_top();
                break;
            case OpCode::Scale:
                unary(scale, op.number);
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
            // only in the single plain run's ops
            case OpCode::SquareVariableAddConstant:
            case OpCode::SquareVariableSubtractConstant:
            case OpCode::SquareVariableMultiplyConstant:
            case OpCode::SquareVariableDivideConstant:
                break;
        }
    }
}

#undef SCHNITTPUNKT_BINARY_OPS
#undef SCHNITTPUNKT_CONSTANT_OPS

// The two builds of the loops (wide_lanes.h), each with every loop inlined into it.
[[gnu::flatten]] void run_narrow(BlockRun& block, const OpList& ops, bool reads_x) {
    block.run(ops, reads_x);
}
[[SCHNITTPUNKT_WIDE_LANES]] void run_wide(BlockRun& block, const OpList& ops, bool reads_x) {
    block.run(ops, reads_x);
}

}  // namespace

void CompiledExpression::prepare_blocks() {
    blocks_ready_ = true;
    runs_in_blocks_ = !main_.needs_text;
    blocks_read_x_ = false;
    size_t widest_call = 1;
    for (const Op& op : main_.ops) {
        if (records_everywhere(op.code)) runs_in_blocks_ = false;
        if (reads_x(op.code)) blocks_read_x_ = true;
        if (op.code == OpCode::Call) widest_call = std::max<size_t>(widest_call, op.count);
    }
    if (!runs_in_blocks_) return;
    block_ops_ = main_.ops.size() <= kMostCopiedOps ? ops_for_blocks(main_.ops) : OpList{};
    // One slot more than the deepest stack: the room where a square is worked out.
    const size_t slots = main_.deepest_stack + 2;
    block_lanes_ = std::clamp<size_t>(kBlockValues / slots, 1, kMostLanes);
    block_slots_.assign(slots * block_lanes_, 0.0);
    block_rooms_.assign(slots, nullptr);
    block_entries_.assign(slots, nullptr);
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
    // The bottom entry is written where the caller wants the values.
    block_rooms_[0] = values;
    for (size_t k = 1; k < block_rooms_.size(); ++k) {
        block_rooms_[k] = block_slots_.data() + k * block_lanes_;
    }
    const bool wide = wide_lanes_allowed_ && processor_has_wide_lanes();
    BlockRun block(block_rooms_.data(), block_entries_.data(), block_arguments_.data(),
                   block_open_.data(), lanes, x, failed, wide);
    const OpList& ops = block_ops_.empty() ? main_.ops : block_ops_;
    if (wide) {
        run_wide(block, ops, blocks_read_x_);
    } else {
        run_narrow(block, ops, blocks_read_x_);
    }
    const double* result = block.result();
    if (result != values) std::copy(result, result + lanes, values);
    return lanes;
}

}  // namespace schnittpunkt
