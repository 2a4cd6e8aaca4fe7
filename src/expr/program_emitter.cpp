#include "expr/program_emitter.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "expr/builtin_functions.h"
#include "expr/error_code.h"
#include "expr/grammar.h"
#include "expr/number_rules.h"
#include "expr/token_stream.h"

namespace schnittpunkt {
namespace {

// The emitting backend: writes the ops that compute what the evaluating backend works out, with
// the variable where the written number would stand. It knows the error state only as far as
// the ops emitted so far tell; where the grammar turns on it and it cannot know, it emits a
// check. Constants fold where no error can be recorded, and the stack depth is counted as ops
// are emitted.
class ProgramEmitter {
  public:
    struct Value {};  // the ops compute it
    using Tokens = TokenStream;

    ProgramEmitter(OpList& ops, std::string_view lowered, TokenStream& tokens,
                   int64_t recorded_check)
        : ops_(ops), lowered_(lowered), tokens_(tokens), recorded_check_(recorded_check) {}

    Tokens& tokens() { return tokens_; }
    size_t deepest_stack() const {
        return static_cast<size_t>(std::max<ptrdiff_t>(std::max(deepest_, depth_), 1));
    }
    size_t resume() const { return resume_; }

    Value number(double value) {
        emit(OpCode::Constant).number = value;
        return {};
    }
    [[gnu::noinline]] Value variable() {
        emit(OpCode::Variable);
        may_record();
        return {};
    }
    [[gnu::noinline]] Value negate(Value) {
        if (last_is_constant()) {
            ops_.back().number = -ops_.back().number;
        } else {
            emit(OpCode::Negate);
        }
        return {};
    }
    [[gnu::noinline]] Value scale(Value, double factor) {
        if (last_is_constant()) {
            ops_.back().number *= factor;
        } else {
            emit(OpCode::Scale).number = factor;
        }
        return {};
    }
    [[gnu::noinline]] Value binary(Operator op, Value, Value) {
        emit_binary(op_of(op));
        if (operator_may_record(op)) may_record();
        return {};
    }
    [[gnu::noinline]] Value unknown_operator(std::string_view text, Value, Value) {
        if (known_ == Knowledge::Recorded && last_is_constant()) {
            pop_constant();  // as for the known operators: nothing but the pop is left
            return {};
        }
        Op& op = emit(OpCode::UnknownOperator);
        op.error = ErrorUnknownOperator;
        with_name(op, text);
        known_ = Knowledge::Recorded;
        return {};
    }

    size_t begin_call() const { return ops_.size(); }
    static void argument(size_t, Value) {}
    [[gnu::noinline]] Value call(std::string_view name, size_t first, size_t count);

    std::vector<bool> begin_chain(Value, bool negated) { return {negated}; }
    static void chain_operand(std::vector<bool>& signs, Value, bool negated) {
        signs.push_back(negated);
    }
    Value fold_chain(Value, const std::vector<bool>& signs) {
        for (size_t i = signs.size(); i-- > 0;) {
            if (signs[i]) negate({});
            binary(Operator::Power, {}, {});
        }
        return {};
    }

    [[gnu::noinline]] void record(int32_t code, std::string_view detail = {});
    // A check the grammar makes only where no error is recorded yet.
    [[gnu::noinline]] void record_if_clear(int32_t code, std::string_view detail = {}) {
        if (known_ == Knowledge::Recorded) return;
        Op& op = emit(known_ == Knowledge::Clear ? OpCode::Record : OpCode::RecordIfClear);
        op.error = static_cast<uint8_t>(code);
        if (!detail.empty()) with_name(op, detail);
        known_ = Knowledge::Recorded;
    }
    Knowledge known() const { return known_; }
    [[gnu::noinline]] bool check_before_exponent();

  private:
    // A call's arguments are popped as well. The constants at the end of the ops may still fold
    // away, so the depth they reach counts once an op follows them (or at the end).
    Op& emit(OpCode code, size_t arguments = 0) {
        const OpRow& row = op_row(code);
        if (code != OpCode::Constant) {
            open_record_ = kNoRecord;
            deepest_ = std::max(deepest_, depth_);
        }
        depth_ += row.pushes - row.pops - static_cast<ptrdiff_t>(arguments);
        if (code != OpCode::Constant) deepest_ = std::max(deepest_, depth_);
        Op& op = ops_.emplace_back();
        op.code = code;
        op.error = 0;
        op.count = 0;
        op.number = 0.0;  // and no name
        return op;
    }
    void pop_constant() {
        ops_.pop_back();
        --depth_;
    }
    void with_name(Op& op, std::string_view name) {
        op.name.offset = static_cast<uint32_t>(name.data() - lowered_.data());
        op.name.size = static_cast<uint32_t>(name.size());
    }
    void may_record() {
        if (known_ == Knowledge::Clear) known_ = Knowledge::Maybe;
    }

    // Whether the ops from first on are all constants.
    bool constants_from(size_t first) const {
        if (first > ops_.size()) return false;
        for (size_t i = first; i < ops_.size(); ++i) {
            if (ops_[i].code != OpCode::Constant) return false;
        }
        return true;
    }
    bool last_is_constant() const { return !ops_.empty() && ops_.back().code == OpCode::Constant; }

    void emit_binary(OpCode code);
    bool fold_call(const BuiltinFunction& function, size_t first, size_t count);

    static constexpr size_t kNoRecord = ~size_t{0};

    OpList& ops_;
    std::string_view lowered_;
    TokenStream& tokens_;
    int64_t recorded_check_;
    uint32_t checks_ = 0;
    size_t resume_ = 0;
    size_t open_record_ = kNoRecord;  // a Record op with only constants after it
    Knowledge known_ = Knowledge::Clear;
    // The stack depth after the ops so far, and the largest that stays.
    ptrdiff_t depth_ = 0;
    ptrdiff_t deepest_ = 0;
};

// Two constant operands where no error can be recorded yet give a constant, unless the operator
// records one; a constant right operand goes into the op, and x^2 of the variable is one op.
void ProgramEmitter::emit_binary(OpCode code) {
    // With an error recorded the operator keeps its left value: a constant right one need not
    // even be pushed.
    if (known_ == Knowledge::Recorded && last_is_constant()) {
        pop_constant();
        return;
    }
    const size_t size = ops_.size();
    if (known_ == Knowledge::Clear && size >= 2 && constants_from(size - 2)) {
        int32_t error = 0;
        const double value =
            apply_binary(operator_of(code), ops_[size - 2].number, ops_[size - 1].number, error);
        if (error == 0) {
            pop_constant();
            ops_.back().number = value;
            return;
        }
    }
    if (last_is_constant() && with_constant_right(code) != code) {
        const double right = ops_.back().number;
        pop_constant();
        const bool square = right == 2.0 && code == OpCode::Power;
        if (square && !ops_.empty() && ops_.back().code == OpCode::Variable) {
            ops_.back().code = OpCode::SquareVariable;
            ops_.back().number = right;
            return;
        }
        emit(square ? OpCode::Square : with_constant_right(code)).number = right;
        return;
    }
    emit(code);
}

ProgramEmitter::Value ProgramEmitter::call(std::string_view name, size_t first, size_t count) {
    const BuiltinFunction* function = find_builtin(name);
    if (function == nullptr || !function->accepts(count)) {
        Op& op = emit(OpCode::FailingCall, count);
        op.error = function == nullptr ? ErrorUnknownFunction : ErrorArgumentCount;
        op.count = static_cast<uint32_t>(count);
        with_name(op, name);
        known_ = Knowledge::Recorded;
    } else if (!fold_call(*function, first, count)) {
        // The row's name is the token's text: the lookup matches it byte for byte.
        Op& op = emit(OpCode::Call, count);
        op.count = static_cast<uint32_t>(count);
        op.function = function;
        may_record();
    }
    return {};
}

// A call of constants that records nothing is its value: the functions look at no error
// recorded before them.
bool ProgramEmitter::fold_call(const BuiltinFunction& function, size_t first, size_t count) {
    if (ops_.size() - first != count || !constants_from(first)) return false;
    std::vector<double> arguments;
    for (size_t i = first; i < ops_.size(); ++i) arguments.push_back(ops_[i].number);
    int32_t code = 0;
    const double value = function.rule(arguments, code);
    if (code != 0) return false;
    ops_.shrink(first + 1);
    depth_ -= static_cast<ptrdiff_t>(count) - 1;
    ops_.back().number = value;
    return true;
}

void ProgramEmitter::record(int32_t code, std::string_view detail) {
    // Behind a record with only constants after it, the two records make one: the later code
    // stands, and the later detail where it has one. So nonsense text stays a few ops.
    if (open_record_ < ops_.size() && ops_[open_record_].code == OpCode::Record) {
        Op& op = ops_[open_record_];
        op.error = static_cast<uint8_t>(code);
        if (!detail.empty()) with_name(op, detail);
        return;
    }
    Op& op = emit(OpCode::Record);
    op.error = static_cast<uint8_t>(code);
    if (!detail.empty()) with_name(op, detail);
    open_record_ = ops_.size() - 1;
    known_ = Knowledge::Recorded;
}

// Where an exponent follows and an error may be recorded by then, the program takes the way of
// no error and checks it at run time; the way of the recorded check stops here instead.
bool ProgramEmitter::check_before_exponent() {
    if (known_ != Knowledge::Maybe) return true;
    const uint32_t check = checks_++;
    if (check == recorded_check_) {
        // The exponent stays unread; the op keeps later ops from folding into earlier ones.
        resume_ = ops_.size();
        emit(OpCode::Checked);
        known_ = Knowledge::Recorded;
        return false;
    }
    emit(OpCode::ExpectClear).count = check;
    known_ = Knowledge::Clear;
    return true;
}

}  // namespace

Way compile_way(std::string_view lowered, size_t expression_size,
                std::span<const uint32_t> variable_positions, int64_t recorded_check,
                size_t* resume, bool at_point) {
    // Room for the usual count at most; a large block's untouched room costs no memory, and the
    // block is trimmed below.
    OpList ops;
    ops.reserve(expression_size + 1);
    const std::string_view expression = lowered.substr(0, expression_size);
    const std::string_view point = at_point ? lowered.substr(expression_size) : std::string_view();
    TokenStream tokens(expression, variable_positions, point);
    ProgramEmitter emitter(ops, lowered, tokens, recorded_check);
    Grammar<ProgramEmitter>(emitter).comparison();
    Way way;
    way.left_over = tokens.look().single;
    way.needs_text = tokens.steps_into_number();
    way.deepest_stack = emitter.deepest_stack();
    // A branch leaves out the ops before its Checked op: those of the main way, which have run.
    const size_t first = resume ? std::min(emitter.resume() + 1, ops.size()) : 0;
    if (resume) *resume = emitter.resume();
    if (!way.needs_text) {
        ops.drop_front(first);
        ops.shrink_to_fit();
        way.ops = std::move(ops);
    }
    return way;
}

Way refused_way() {
    Way way;
    Op& record = way.ops.emplace_back();
    record.code = OpCode::Record;
    record.error = ErrorNestingTooDeep;
    record.count = 0;
    record.number = 0.0;
    Op& zero = way.ops.emplace_back();
    zero.code = OpCode::Constant;
    zero.error = 0;
    zero.count = 0;
    zero.number = 0.0;
    return way;
}

}  // namespace schnittpunkt
