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

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

// The ops of a block that may record a code at some point (the checks do nothing there).
bool may_record(OpCode code) {
    return code == OpCode::Divide || code == OpCode::Power || code == OpCode::DivideConstant ||
           code == OpCode::PowerConstant || code == OpCode::Call || records_everywhere(code);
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
    BlockRun(double** rooms, const double** entries, double* arguments, double* open,
             uint32_t* needing, size_t lanes, const double* x, double* failed, bool wide)
        : rooms_(rooms),
          entries_(entries),
          arguments_(arguments),
          open_(open),
          needing_(needing),
          lanes_(lanes),
          x_(x),
          failed_(failed),
          wide_(wide) {}

    // The ops over the block, after marking the lanes whose x is no number where x is read;
    // whether any lane is marked. records: whether an op may record a code (where none may,
    // the flags are written only where a lane is marked). fused: the wide build, whose square
    // takes its quick test's error from a fused multiply-add and finds its open lanes by sign.
    template <bool fused>
    bool run(const OpList& ops, bool reads_x, bool records);
    // The topmost value of each lane: 0 where the ops leave nothing, as the single run's is.
    const double* result() {
        if (depth_ == 0) std::fill_n(rooms_[0], lanes_, 0.0);
        return depth_ == 0 ? rooms_[0] : entries_[depth_ - 1];
    }

  private:
    template <bool fused>
    void run_ops(const OpList& ops);
    bool any_non_number() const;
    void mark_non_numbers(bool reads_x);
    bool any_marked() const;
    // The top entry, to be written in its own room.
    double* replace_top() { return rooms_[depth_ - 1]; }

    void constant(double value);
    template <bool fused>
    void square_top();
    template <bool fused>
    size_t square_variable(const Op* next);
    template <bool fused, class Then>
    void square(const double* from, double* to, Then then);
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
    uint32_t* needing_;  // the lanes whose square needs pow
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
template <bool fused>
void BlockRun::square_top() {
    const size_t top = depth_ - 1;
    if (entries_[top] == rooms_[top]) std::swap(rooms_[top], rooms_[depth_]);
    square<fused>(entries_[top], rooms_[top], [](double value) { return value; });
    entries_[top] = rooms_[top];
}

#if defined(__x86_64__)
// The sign bits of count flags (a multiple of four, up to 64) as a word, four a load.
[[gnu::target("avx2")]] inline uint64_t sign_bits(const double* flags, size_t count) {
    uint64_t bits = 0;
    for (size_t k = 0; k < count; k += 4) {
        bits |= static_cast<uint64_t>(_mm256_movemask_pd(_mm256_loadu_pd(flags + k))) << k;
    }
    return bits;
}
#endif

// Each lane whose flag is set (-1.0; 0.0 elsewhere) passed to visit. Few lanes are open: the wide
// build reads the flags' sign bits into a word for 64 lanes at a time and visits its set bits,
// the baseline tests four flags at a time by their bits.
template <bool wide, class Visit>
[[gnu::always_inline]] inline void for_each_open(const double* open, size_t lanes, Visit visit) {
    size_t i = 0;
#if defined(__x86_64__)
    if constexpr (wide) {
        for (; i + 4 <= lanes;) {
            const size_t end = std::min(lanes, i + 64) & ~size_t{3};
            uint64_t bits = sign_bits(open + i, end - i);
            for (; bits != 0; bits &= bits - 1) visit(i + std::countr_zero(bits));
            i = end;
        }
    }
#endif
    for (; i + 4 <= lanes; i += 4) {
        const uint64_t any =
            std::bit_cast<uint64_t>(open[i]) | std::bit_cast<uint64_t>(open[i + 1]) |
            std::bit_cast<uint64_t>(open[i + 2]) | std::bit_cast<uint64_t>(open[i + 3]);
        if (any == 0) [[likely]]
            continue;
        for (size_t k = i; k < i + 4; ++k) {
            if (open[k] != 0.0) visit(k);
        }
    }
    for (; i < lanes; ++i) {
        if (open[i] != 0.0) visit(i);
    }
}

// The constant op after a square, taken into its loop: one pass over the lanes less.
template <Operator op>
auto with_constant(double right) {
    return [right](double value) {
        int32_t code = 0;  // these operators record nothing
        return Rules::binary<op>(value, right, code);
    };
}

// x squared, and the constant op after it where it records nothing: how many ops it took after
// its own.
template <bool fused>
size_t BlockRun::square_variable(const Op* next) {
    double* const to = rooms_[depth_];
    entries_[depth_++] = to;
    const OpCode then = next != nullptr ? next->code : OpCode::SquareVariable;
    if (then == OpCode::AddConstant) {
        square<fused>(x_, to, with_constant<Operator::Add>(next->number));
    } else if (then == OpCode::SubtractConstant) {
        square<fused>(x_, to, with_constant<Operator::Subtract>(next->number));
    } else if (then == OpCode::MultiplyConstant) {
        square<fused>(x_, to, with_constant<Operator::Multiply>(next->number));
    } else {
        square<fused>(x_, to, [](double value) { return value; });
        return 0;
    }
    return 1;
}

// The products first, with the quick test; the square rule's own test for the lanes it leaves
// open, and pow for the few that need it. then: what the block does next with the square.
template <bool fused, class Then>
void BlockRun::square(const double* from, double* to, Then then) {
    // Locals, and the flags as doubles: so the first loop runs in vector registers.
    const size_t lanes = lanes_;
    double* const open = open_;
    for (size_t i = 0; i < lanes; ++i) {
        const double product = from[i] * from[i];
        open[i] = detail::square_surely_product<fused>(from[i], product) ? 0.0 : -1.0;
        to[i] = then(product);
    }
    // The lanes that need pow are listed, and pow called for them in a row.
    uint32_t* const needing = needing_;
    size_t needing_count = 0;
    for_each_open<fused>(open, lanes, [&](size_t i) {
        needing[needing_count] = static_cast<uint32_t>(i);
        needing_count += detail::square_needs_pow(from[i], from[i] * from[i]);
    });
    for (size_t k = 0; k < needing_count; ++k) {
        to[needing[k]] = then(detail::library_power(from[needing[k]], 2.0));
    }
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

// By the exponent's bits, so that the loop runs in vector registers.
void BlockRun::mark_non_numbers(bool reads_x) {
    constexpr uint64_t kExponent = 0x7ff0000000000000;
    if (!reads_x) {
        std::fill_n(failed_, lanes_, 0.0);
        return;
    }
    for (size_t i = 0; i < lanes_; ++i) {
        const bool number = (std::bit_cast<uint64_t>(x_[i]) & kExponent) != kExponent;
        failed_[i] = number ? 0.0 : 1.0;
    }
}

// Only an exponent field of all ones carries into the sign bit: an or without compares.
bool BlockRun::any_non_number() const {
    constexpr uint64_t kExponent = 0x7ff0000000000000;
    constexpr uint64_t kExponentUnit = 0x0010000000000000;
    uint64_t any = 0;
    for (size_t i = 0; i < lanes_; ++i) {
        any |= (std::bit_cast<uint64_t>(x_[i]) & kExponent) + kExponentUnit;
    }
    return (any >> 63) != 0;
}

// By the flags' bits (0.0 or 1.0): an or without branches.
bool BlockRun::any_marked() const {
    uint64_t any = 0;
    for (size_t i = 0; i < lanes_; ++i) any |= std::bit_cast<uint64_t>(failed_[i]);
    return any != 0;
}

template <bool fused>
bool BlockRun::run(const OpList& ops, bool reads_x, bool records) {
    if (!records) {
        const bool any = reads_x && any_non_number();
        if (any) mark_non_numbers(true);
        run_ops<fused>(ops);
        return any;
    }
    mark_non_numbers(reads_x);
    run_ops<fused>(ops);
    return any_marked();
}

template <bool fused>
void BlockRun::run_ops(const OpList& ops) {
    for (size_t k = 0; k < ops.size(); ++k) {
        const Op& op = ops[k];
        switch (op.code) {
            case OpCode::Constant:
                constant(op.number);
                break;
            case OpCode::Variable:
                entries_[depth_++] = x_;
                break;
            case OpCode::SquareVariable:
                k += square_variable<fused>(k + 1 < ops.size() ? &ops[k + 1] : nullptr);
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
                square_top<fused>();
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
[[gnu::flatten]] bool run_narrow(BlockRun& block, const OpList& ops, bool reads_x, bool records) {
    return block.run<false>(ops, reads_x, records);
}
[[SCHNITTPUNKT_WIDE_LANES]] bool run_wide(BlockRun& block, const OpList& ops, bool reads_x,
                                          bool records) {
    return block.run<true>(ops, reads_x, records);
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
    blocks_record_ = false;
    for (const Op& op : block_ops_.empty() ? main_.ops : block_ops_) {
        if (may_record(op.code)) blocks_record_ = true;
    }
    // One slot more than the deepest stack: the room where a square is worked out.
    const size_t slots = main_.deepest_stack + 2;
    block_lanes_ = std::clamp<size_t>(kBlockValues / slots, 1, kMostLanes);
    block_slots_.assign(slots * block_lanes_, 0.0);
    block_rooms_.assign(slots, nullptr);
    block_entries_.assign(slots, nullptr);
    block_arguments_.assign(widest_call, 0.0);
    block_open_.assign(block_lanes_, 0.0);
    block_needing_.assign(block_lanes_, 0);
}

CompiledExpression::BlockOutcome CompiledExpression::run_block(const double* x, size_t count,
                                                               double* values, double* failed) {
    if (!blocks_ready_) prepare_blocks();
    if (!runs_in_blocks_) {
        std::fill_n(failed, count, 1.0);
        return BlockOutcome{count, count != 0};
    }
    const size_t lanes = std::min(count, block_lanes_);
    // The bottom entry is written where the caller wants the values.
    block_rooms_[0] = values;
    for (size_t k = 1; k < block_rooms_.size(); ++k) {
        block_rooms_[k] = block_slots_.data() + k * block_lanes_;
    }
    const bool wide = wide_lanes_allowed_ && processor_has_wide_lanes();
    BlockRun block(block_rooms_.data(), block_entries_.data(), block_arguments_.data(),
                   block_open_.data(), block_needing_.data(), lanes, x, failed, wide);
    const OpList& ops = block_ops_.empty() ? main_.ops : block_ops_;
    const bool any_failed = wide ? run_wide(block, ops, blocks_read_x_, blocks_record_)
                                 : run_narrow(block, ops, blocks_read_x_, blocks_record_);
    const double* result = block.result();
    if (result != values) std::copy(result, result + lanes, values);
    return BlockOutcome{lanes, any_failed};
}

}  // namespace schnittpunkt
