#include "expr/compiled_expression.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>

#include "expr/builtin_functions.h"
#include "expr/error_code.h"
#include "expr/eval_context.h"
#include "expr/format_number.h"
#include "expr/lower_case.h"
#include "expr/number_literal.h"
#include "expr/number_rules.h"
#include "expr/operators.h"
#include "expr/token.h"
#include "expr/tokenizer.h"

namespace schnittpunkt {

enum class CompiledExpression::OpCode : uint8_t {
    Constant,  // push number
    Variable,  // push x (a non-finite x reads as the unknown constant "inf" or "nan")
    Negate,
    Add,  // the operators of two values: nothing once an error is recorded
    Subtract,
    Multiply,
    Divide,
    Power,
    Less,
    Greater,
    Equal,
    NotEqual,
    LessEqual,
    GreaterEqual,
    UnknownOperator,  // "=<": code 5 with the operator as detail, once no error is recorded
    Call,             // count arguments replaced by the function's value
    FailingCall,      // an unknown name or a wrong count: code and name, value 0
    Record,           // records error (with the detail, where there is one)
    RecordIfClear,    // the same, only where no error is recorded yet
    Scale,            // an exponent after an operand: the value times number
    AddConstant,      // the operators with number as their right operand
    SubtractConstant,
    MultiplyConstant,
    DivideConstant,
    PowerConstant,
    Square,          // "^2"
    SquareVariable,  // push x^2: Variable and Square in one
    ExpectClear,     // check count: the main way goes on where no error is recorded
    Checked,         // where a branch leaves the main way (nothing to do)
};

namespace {

// Deeper nesting is refused before parsing, as the text would be.
constexpr int32_t kMaxNesting = 1000;

// What the compiler knows, at a point of the program, of the error recorded at run time.
enum class Knowledge { Clear, Maybe, Recorded };

}  // namespace

// A non-finite x reads as "(inf)" or "(-nan)": a name that is no constant (code 7), negated
// where the sign stands. Stores the detail and gives the value pushed.
[[gnu::noinline]] double non_finite_variable(double x) {
    eval_error_detail(std::isinf(x) ? "inf" : "nan");
    return std::signbit(x) ? -0.0 : 0.0;
}

// Runs work with the engine's error code and detail set aside and put back after; true when it
// recorded nothing, so that its value may stand as a constant.
template <class Work>
bool records_nothing(Work work) {
    EvalContext& context = eval_context();
    const int32_t code = context.error_code;
    const std::string detail = context.error_detail;
    context.error_code = 0;
    work();
    const bool clean = context.error_code == 0;
    context.error_code = code;
    if (context.error_detail != detail) context.error_detail.assign(detail);
    return clean;
}

// The tokens of the lower-cased expression one after the other, as the parser meets them (it
// never looks back), each marked where it stands as the variable: no token list is kept. Given
// a point text, the tokens of that text stand in the variable's place instead, as in the text
// with the number written in (its "(" and ")" join no neighbouring token).
class TokenStream {
  public:
    TokenStream(std::string_view text, std::span<const uint32_t> variable_positions,
                std::string_view point = {})
        : text_(text), positions_(variable_positions), point_(point), point_tokens_({}) {
        if (!text_.empty()) take(next_token(text_));
    }

    const Token& current() const { return current_; }
    bool at_variable() const { return variable_; }
    void advance() {
        if (in_point_) {
            current_ = point_tokens_.next();
            if (!current_.text.empty()) return;
            in_point_ = false;
        }
        if (!text_.empty()) take(next_token({}));
    }

  private:
    void take(const Token& token) {
        current_ = token;
        variable_ = token.kind == TokenKind::Identifier && next_ < positions_.size() &&
                    static_cast<size_t>(token.text.data() - text_.data()) == positions_[next_];
        if (variable_) ++next_;
        if (variable_ && !point_.empty()) {
            variable_ = false;
            in_point_ = true;
            point_tokens_ = TokenScan(point_);
            current_ = point_tokens_.next();
        }
    }

    std::string_view text_;
    std::span<const uint32_t> positions_;
    std::string_view point_;
    TokenScan point_tokens_;
    size_t next_ = 0;
    Token current_;
    bool variable_ = false;
    bool in_point_ = false;
};

// As in the parser: the leaves out of line, so that their locals do not enlarge the frames that
// nesting stacks up, and the levels between two parentheses in one frame.
#define SCHNITTPUNKT_LEAF [[gnu::noinline]]
#define SCHNITTPUNKT_LEVEL [[gnu::always_inline]] inline

// The parser's levels again, over the same tokens, writing ops where the parser works out
// values. The variable's token stands for the "(" number ")" written in its place.
class ExpressionCompiler {
  public:
    using Op = CompiledExpression::Op;
    using OpCode = CompiledExpression::OpCode;
    using Ops = CompiledExpression::OpList;

    // recorded_check: the number of the check at which this way finds an error recorded (-1 for
    // none, the main way).
    ExpressionCompiler(Ops& ops, std::string_view lowered, TokenStream& tokens,
                       int64_t recorded_check)
        : ops_(ops), lowered_(lowered), tokens_(tokens), recorded_check_(recorded_check) {}

    // Returns where the parser stops: ")" or "," make a message.
    char compile() {
        comparison();
        return look().single;
    }

    // Nothing is parsed: code 20 and the value 0.
    void refuse_nesting() {
        record(ErrorNestingTooDeep);
        constant(0.0);
    }

    bool steps_into_number() const { return steps_into_number_; }

    // The most values on the stack at once when the ops run from the start.
    static size_t deepest_stack(const Ops& ops) {
        size_t depth = 0;
        size_t deepest = 0;
        for (const auto& op : ops) {
            switch (op.code) {
                case OpCode::Constant:
                case OpCode::Variable:
                case OpCode::SquareVariable:
                    ++depth;
                    break;
                case OpCode::Add:
                case OpCode::Subtract:
                case OpCode::Multiply:
                case OpCode::Divide:
                case OpCode::Power:
                case OpCode::Less:
                case OpCode::Greater:
                case OpCode::Equal:
                case OpCode::NotEqual:
                case OpCode::LessEqual:
                case OpCode::GreaterEqual:
                case OpCode::UnknownOperator:
                    --depth;
                    break;
                case OpCode::Call:
                case OpCode::FailingCall:
                    depth = depth + 1 - op.count;
                    break;
                default:
                    break;
            }
            deepest = std::max(deepest, depth);
        }
        return std::max<size_t>(deepest, 1);
    }
    // Where the way of the recorded check leaves the main way: the index of its Checked op.
    size_t resume() const { return resume_; }

  private:
    static constexpr Token kOpen{"(", TokenKind::Other};

    bool at_variable() const { return tokens_.at_variable(); }
    // The variable's token looks like the "(" of the number written in its place.
    Token look() const { return at_variable() ? kOpen : tokens_.current(); }
    bool is_char(char c) const { return at_variable() ? c == '(' : tokens_.current().single == c; }
    bool has_role(uint8_t role) const {
        return !at_variable() && (tokens_.current().role & role) != 0;
    }

    // Past one token; past the "(" of a written number the parser would read inside it, which the
    // program does not follow.
    void advance() {
        if (at_variable()) steps_into_number_ = true;
        tokens_.advance();
    }

    Op& emit(OpCode code) {
        if (code != OpCode::Constant) open_record_ = kNoRecord;
        Op& op = ops_.emplace_back();
        op.code = code;
        op.error = 0;
        op.count = 0;
        op.number = 0.0;  // and no name
        return op;
    }
    void with_name(Op& op, std::string_view name) {
        op.name.offset = static_cast<uint32_t>(name.data() - lowered_.data());
        op.name.size = static_cast<uint32_t>(name.size());
    }

    // Whether the ops from first on are all constants.
    bool constants_from(size_t first) const {
        const Ops& ops = ops_;
        if (first > ops.size()) return false;
        for (size_t i = first; i < ops.size(); ++i) {
            if (ops[i].code != OpCode::Constant) return false;
        }
        return true;
    }
    bool last_is_constant() const { return !ops_.empty() && ops_.back().code == OpCode::Constant; }

    SCHNITTPUNKT_LEAF void negate() {
        if (last_is_constant()) {
            ops_.back().number = -ops_.back().number;
        } else {
            emit(OpCode::Negate);
        }
    }

    void constant(double value) { emit(OpCode::Constant).number = value; }
    SCHNITTPUNKT_LEAF void variable_value() {
        emit(OpCode::Variable);
        may_record();
    }
    SCHNITTPUNKT_LEAF void record(int32_t code, std::string_view detail = {}) {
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
    // A check the parser makes only where no error is recorded yet.
    SCHNITTPUNKT_LEAF void record_if_clear(int32_t code, std::string_view detail = {}) {
        if (known_ == Knowledge::Recorded) return;
        Op& op = emit(known_ == Knowledge::Clear ? OpCode::Record : OpCode::RecordIfClear);
        op.error = static_cast<uint8_t>(code);
        if (!detail.empty()) with_name(op, detail);
        known_ = Knowledge::Recorded;
    }
    void may_record() {
        if (known_ == Knowledge::Clear) known_ = Knowledge::Maybe;
    }
    static std::string_view text_of(OpCode code) {
        switch (code) {
            case OpCode::Add:
                return "+";
            case OpCode::Subtract:
                return "-";
            case OpCode::Multiply:
                return "*";
            case OpCode::Divide:
                return "/";
            case OpCode::Power:
                return "^";
            case OpCode::Less:
                return "<";
            case OpCode::Greater:
                return ">";
            case OpCode::Equal:
                return "=";
            case OpCode::NotEqual:
                return "<>";
            case OpCode::LessEqual:
                return "<=";
            default:
                return ">=";
        }
    }

    static OpCode with_constant_right(OpCode code) {
        switch (code) {
            case OpCode::Add:
                return OpCode::AddConstant;
            case OpCode::Subtract:
                return OpCode::SubtractConstant;
            case OpCode::Multiply:
                return OpCode::MultiplyConstant;
            case OpCode::Divide:
                return OpCode::DivideConstant;
            case OpCode::Power:
                return OpCode::PowerConstant;
            default:
                return code;
        }
    }

    // Two constant operands where no error can be recorded yet give a constant, unless the
    // operator records one; a constant right operand goes into the op.
    SCHNITTPUNKT_LEAF void binary(OpCode code) {
        Ops& ops = ops_;
        // With an error recorded the operator keeps its left value: a constant right one need
        // not even be pushed.
        if (known_ == Knowledge::Recorded && last_is_constant()) {
            ops.pop_back();
            return;
        }
        const size_t size = ops.size();
        if (known_ == Knowledge::Clear && size >= 2 && constants_from(size - 2)) {
            const double left = ops[size - 2].number;
            const double right = ops[size - 1].number;
            double value = 0.0;
            if (records_nothing([&] { value = apply_operator(text_of(code), left, right); })) {
                ops.pop_back();
                ops.back().number = value;
                return;
            }
        }
        if (last_is_constant() && with_constant_right(code) != code) {
            const double right = ops.back().number;
            ops.pop_back();
            const bool square = right == 2.0 && code == OpCode::Power;
            if (square && !ops.empty() && ops.back().code == OpCode::Variable) {
                ops.back().code = OpCode::SquareVariable;
                ops.back().number = right;
                return;
            }
            Op& op = emit(square ? OpCode::Square : with_constant_right(code));
            op.number = right;
            return;
        }
        emit(code);
    }

    SCHNITTPUNKT_LEAF bool sign_chain() {
        bool negated = false;
        while (has_role(kRoleSign)) {
            if (look().text[0] == '-') negated = !negated;
            advance();
        }
        return negated;
    }

    std::optional<double> power_of_ten() {
        const Token token = look();
        if (token.kind == TokenKind::Digits) return std::pow(10.0, read_digit_run(token.text));
        if (!(token.role & kRoleSign)) return std::nullopt;
        const double sign = token.text[0] == '-' ? -1.0 : 1.0;
        advance();
        const Token digits = look();
        if (digits.kind != TokenKind::Digits) return std::nullopt;
        return std::pow(10.0, sign * read_digit_run(digits.text));
    }

    SCHNITTPUNKT_LEAF void after_point(std::string_view integer) {
        const Token point = look();
        advance();
        const Token token = look();
        if (token.kind == TokenKind::Digits) {
            constant(read_decimal_fraction(integer, point.text, token.text));
        } else if (token.single == 'e') {
            advance();
            const std::optional<double> scale = power_of_ten();
            if (scale) {
                constant(read_digit_run(integer) * *scale);
            } else {
                record(ErrorMissingOperator);
                constant(0.0);
            }
        } else {
            record(ErrorBadDecimal);
            constant(0.0);
        }
        advance();
    }

    SCHNITTPUNKT_LEAF void number() {
        const std::string_view integer = look().text;
        advance();
        if (is_char('.')) {
            after_point(integer);
        } else {
            constant(read_digit_run(integer));
        }
    }

    SCHNITTPUNKT_LEAF void hex() {
        const std::string_view text = look().text;
        advance();
        const std::optional<double> value =
            text.size() > 1 ? read_hex_digits(text.substr(1)) : std::nullopt;
        if (!value) record(ErrorBadHex);
        constant(value.value_or(0.0));
    }

    // The arguments recurse; the rest of the call stays out of their frames.
    SCHNITTPUNKT_LEAF void call(std::string_view name) {
        size_t count = 0;
        const size_t first = ops_.size();
        if (at_variable()) {
            // name(number): the written number is the one argument, and its ")" closes the call.
            variable_value();
            tokens_.advance();
            count = 1;
        } else {
            do {
                advance();
                comparison();
                ++count;
            } while (is_char(','));
            if (!is_char(')')) record_if_clear(ErrorMissingCloseParen);
            advance();
        }
        finish_call(name, first, count);
    }

    SCHNITTPUNKT_LEAF void finish_call(std::string_view name, size_t first, size_t count) {
        const BuiltinFunction* function = find_builtin(name);
        if (function == nullptr || !function->accepts(count)) {
            Op& op = emit(OpCode::FailingCall);
            op.error = function == nullptr ? ErrorUnknownFunction : ErrorArgumentCount;
            op.count = static_cast<uint32_t>(count);
            with_name(op, name);
            known_ = Knowledge::Recorded;
        } else if (!fold_call(*function, first, count)) {
            // The row's name is the token's text: the lookup matches it byte for byte.
            Op& op = emit(OpCode::Call);
            op.count = static_cast<uint32_t>(count);
            op.function = function;
            may_record();
        }
    }

    // A call of constants that records nothing is its value: the functions look at no error
    // recorded before them.
    SCHNITTPUNKT_LEAF bool fold_call(const BuiltinFunction& function, size_t first, size_t count) {
        Ops& ops = ops_;
        if (ops.size() - first != count || !constants_from(first)) return false;
        std::vector<double> arguments;
        for (size_t i = first; i < ops.size(); ++i) arguments.push_back(ops[i].number);
        int32_t code = 0;
        const double value = function.rule(arguments, code);
        if (code != 0) return false;
        ops.shrink(first + 1);
        ops.back().number = value;
        return true;
    }

    SCHNITTPUNKT_LEAF void name() {
        const std::string_view name = tokens_.current().text;
        advance();
        if (is_char('(')) {
            call(name);
            return;
        }
        constant_name(name);
    }

    SCHNITTPUNKT_LEAF void constant_name(std::string_view name) {
        if (const std::optional<double> value = constant_value(name)) {
            constant(*value);
        } else {
            record(ErrorUnknownConstant, name);
            constant(0.0);
        }
    }

    SCHNITTPUNKT_LEAF void parenthesis() {
        advance();
        comparison();
        if (!is_char(')')) record_if_clear(ErrorMissingCloseParen);
        advance();
    }

    static bool ends_by_token(const Token& token) {
        return (token.role & (kRoleEnd | kRoleOperatorText)) != 0;
    }

    SCHNITTPUNKT_LEAF void reject_follower(const Token& token) {
        const bool operand = token.kind == TokenKind::Digits ||
                             token.kind == TokenKind::HexLiteral ||
                             token.kind == TokenKind::Identifier || token.single == '(';
        if (operand) {
            record_if_clear(ErrorMissingOperator);
        } else {
            record_if_clear(ErrorUnknownOperator, token.text);
        }
    }

    SCHNITTPUNKT_LEAF void scale_by_exponent() {
        advance();
        const std::optional<double> scale = power_of_ten();
        if (scale && last_is_constant()) {
            ops_.back().number *= *scale;
        } else if (scale) {
            emit(OpCode::Scale).number = *scale;
        } else {
            record(ErrorMissingOperator);
        }
        advance();
    }

    // The follow check: where an exponent follows and an error may be recorded by then, the
    // program takes the way of no error and checks it at run time.
    SCHNITTPUNKT_LEAF void follow_check() {
        if (ends_by_token(look()) || known_ == Knowledge::Recorded) return;
        if (look().single == 'e') {
            if (known_ == Knowledge::Maybe) {
                const uint32_t check = checks_++;
                if (check == recorded_check_) {
                    // The exponent stays unread; the op keeps later ops from folding into earlier
                    // ones.
                    resume_ = ops_.size();
                    emit(OpCode::Checked);
                    known_ = Knowledge::Recorded;
                    return;
                }
                emit(OpCode::ExpectClear).count = check;
                known_ = Knowledge::Clear;
            }
            scale_by_exponent();
            if (ends_by_token(look()) || known_ == Knowledge::Recorded) return;
        }
        reject_follower(look());
    }

    SCHNITTPUNKT_LEVEL void factor() {
        if (at_variable()) {
            variable_value();
            tokens_.advance();
        } else {
            switch (tokens_.current().kind) {
                case TokenKind::Digits:
                    number();
                    break;
                case TokenKind::HexLiteral:
                    hex();
                    break;
                case TokenKind::Identifier:
                    name();
                    break;
                default:
                    if (is_char('(')) {
                        parenthesis();
                    } else {
                        record(ErrorSyntax);
                        constant(0.0);
                    }
                    break;
            }
        }
        follow_check();
    }

    SCHNITTPUNKT_LEAF void exponents() {
        advance();
        const bool negated = sign_chain();
        factor();
        if (!is_char('^')) {
            if (negated) negate();
            power_op();
            return;
        }
        std::vector<bool> signs{negated};
        while (is_char('^')) {
            advance();
            signs.push_back(sign_chain());
            factor();
        }
        for (size_t i = signs.size(); i-- > 0;) {
            if (signs[i]) negate();
            power_op();
        }
    }

    SCHNITTPUNKT_LEAF void power_op() {
        binary(OpCode::Power);
        may_record();
    }

    SCHNITTPUNKT_LEVEL void power() {
        factor();
        if (is_char('^')) exponents();
    }

    SCHNITTPUNKT_LEVEL void unary() {
        const bool negated = sign_chain();
        power();
        if (negated) negate();
    }

    SCHNITTPUNKT_LEVEL void term() {
        char op = '\0';
        for (;;) {
            unary();
            if (op == '*') {
                binary(OpCode::Multiply);
            } else if (op != '\0') {
                binary(OpCode::Divide);
                may_record();
            }
            if (!has_role(kRoleTermOperator)) return;
            op = look().single;
            advance();
        }
    }

    SCHNITTPUNKT_LEVEL void sum() {
        char op = '\0';
        for (;;) {
            term();
            if (op != '\0') binary(op == '+' ? OpCode::Add : OpCode::Subtract);
            if (!has_role(kRoleSign)) return;
            op = look().single;
            advance();
        }
    }

    SCHNITTPUNKT_LEAF void relation(std::string_view op) {
        if (op == "<") return binary(OpCode::Less);
        if (op == ">") return binary(OpCode::Greater);
        if (op == "=") return binary(OpCode::Equal);
        if (op == "<>") return binary(OpCode::NotEqual);
        if (op == "<=") return binary(OpCode::LessEqual);
        if (op == ">=") return binary(OpCode::GreaterEqual);
        if (known_ == Knowledge::Recorded && last_is_constant()) {
            ops_.pop_back();  // as for the known operators: nothing but the pop is left
            return;
        }
        Op& code = emit(OpCode::UnknownOperator);
        code.error = ErrorUnknownOperator;
        with_name(code, op);
        known_ = Knowledge::Recorded;
    }

    void comparison() {
        std::string_view op;
        for (;;) {
            sum();
            if (!op.empty()) relation(op);
            if (!has_role(kRoleRelational)) return;
            op = look().text;
            advance();
        }
    }

    static constexpr size_t kNoRecord = ~size_t{0};

    Ops& ops_;
    std::string_view lowered_;
    TokenStream& tokens_;
    int64_t recorded_check_;
    uint32_t checks_ = 0;
    size_t resume_ = 0;
    size_t open_record_ = kNoRecord;  // a Record op with only constants after it
    Knowledge known_ = Knowledge::Clear;
    bool steps_into_number_ = false;
};

CompiledExpression::OpList::OpList(OpList&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

CompiledExpression::OpList& CompiledExpression::OpList::operator=(OpList&& other) noexcept {
    if (this != &other) {
        std::free(data_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
}

CompiledExpression::OpList::~OpList() {
    std::free(data_);
}

void CompiledExpression::OpList::reserve(size_t count) {
    static_assert(std::is_trivially_copyable_v<Op>, "ops move by realloc");
    if (count <= capacity_) return;
    if (count > SIZE_MAX / sizeof(Op)) throw std::bad_alloc();
    void* grown = std::realloc(data_, count * sizeof(Op));
    if (grown == nullptr) throw std::bad_alloc();
    data_ = static_cast<Op*>(grown);
    capacity_ = count;
}

void CompiledExpression::OpList::drop_front(size_t count) {
    if (count == 0) return;
    std::memmove(data_, data_ + count, (size_ - count) * sizeof(Op));
    size_ -= count;
}

void CompiledExpression::OpList::shrink_to_fit() {
    if (size_ == capacity_) return;
    if (size_ == 0) {
        std::free(data_);
        data_ = nullptr;
        capacity_ = 0;
        return;
    }
    // A small block is copied into one of its own size (which keeps it apart from the split-off
    // rest); a large one shrinks where it is. Failing, the larger block stays.
    if (size_ * sizeof(Op) < 65536) {
        if (void* fresh = std::malloc(size_ * sizeof(Op))) {
            std::memcpy(fresh, data_, size_ * sizeof(Op));
            std::free(data_);
            data_ = static_cast<Op*>(fresh);
            capacity_ = size_;
        }
        return;
    }
    if (void* trimmed = std::realloc(data_, size_ * sizeof(Op))) {
        data_ = static_cast<Op*>(trimmed);
        capacity_ = size_;
    }
}

namespace {

// The nesting of the text with the numbers written in: each variable adds a level where it stands.
int32_t deepest_nesting(std::string_view text, std::span<const uint32_t> variable_positions) {
    int32_t depth = 0;
    int32_t deepest = 0;
    for (TokenStream tokens(text, variable_positions); !(tokens.current().role & kRoleEnd);
         tokens.advance()) {
        const char c = tokens.current().single;
        if (tokens.at_variable()) {
            deepest = std::max(deepest, depth + 1);
        } else if (c == '(') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ')' && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

// Branches compiled at most; a point that needs another takes the text.
constexpr size_t kMaxBranches = 16;

CompiledExpression::Way CompiledExpression::compile_way(int64_t recorded_check, size_t* resume,
                                                        bool at_point) const {
    // Room for the usual count at most; a large block's untouched room costs no memory, and the
    // block is trimmed below.
    OpList ops;
    ops.reserve(expression_size_ + 1);
    const std::string_view expression = std::string_view(lowered_).substr(0, expression_size_);
    const std::string_view point =
        at_point ? std::string_view(lowered_).substr(expression_size_) : std::string_view();
    TokenStream tokens(expression, variable_positions_, point);
    ExpressionCompiler compiler(ops, lowered_, tokens, recorded_check);
    Way way;
    way.left_over = compiler.compile();
    way.needs_text = compiler.steps_into_number();
    way.deepest_stack = ExpressionCompiler::deepest_stack(ops);
    // A branch leaves out the ops before its Checked op: those of the main way, which have run.
    const size_t first = resume ? std::min(compiler.resume() + 1, ops.size()) : 0;
    if (resume) *resume = compiler.resume();
    if (!way.needs_text) {
        ops.drop_front(first);
        ops.shrink_to_fit();
        way.ops = std::move(ops);
    }
    return way;
}

void CompiledExpression::compile(std::string_view expression,
                                 std::span<const size_t> variable_positions) {
    lower_case_into(expression, lowered_);
    expression_size_ = lowered_.size();
    variable_positions_.assign(variable_positions.begin(), variable_positions.end());
    branches_.clear();
    point_main_ = Way{};
    point_branches_.clear();
    has_point_ = false;
    // The nesting pass scans with the engine's one scanner before the compiler's own scan.
    if (deepest_nesting(lowered_, variable_positions_) > kMaxNesting) {
        main_ = Way{};
        TokenStream tokens({}, {});
        ExpressionCompiler compiler(main_.ops, lowered_, tokens, -1);
        compiler.refuse_nesting();
    } else {
        main_ = compile_way(-1, nullptr, false);
    }
    stack_.clear();
    reserve_stack(main_.deepest_stack);
}

void CompiledExpression::reserve_stack(size_t deepest) {
    // The topmost value stays out of memory, but a call stores it above the others, and the
    // first push stores what stood before it in slot 1.
    if (deepest + 2 > stack_.size()) stack_.resize(deepest + 2, 0.0);
}

const CompiledExpression::Way* CompiledExpression::branch_for(uint32_t check, bool at_point) {
    std::vector<Branch>& branches = at_point ? point_branches_ : branches_;
    for (const Branch& branch : branches) {
        if (branch.check == check) return &branch.way;
    }
    if (branches.size() >= kMaxBranches) return nullptr;
    size_t resume = 0;
    Way way = compile_way(check, &resume, at_point);
    reserve_stack(way.deepest_stack);
    branches.push_back(Branch{check, std::move(way)});
    return &branches.back().way;
}

CompiledExpression::Outcome CompiledExpression::run_way(const Way& main, bool at_point, double x) {
    if (main.needs_text) return Outcome{0.0, 0, false};
    left_over_ = main.left_over;
    EvalContext& context = eval_context();
    // Locals, so that they stay in registers across the calls.
    double* below = stack_.data();  // the slot of the value below the topmost
    double top = 0.0;               // the topmost value, stored by the first push into slot 1
    int32_t error = 0;
    // A push stores the topmost value below the new one; an operator pops its left operand,
    // which it keeps once an error is recorded.
    const auto push = [&](double value) {
        *++below = top;
        top = value;
    };
    const Op* op_pointer = main.ops.begin();
    const Op* end = main.ops.end();
    while (op_pointer != end) {
        const Op& op = *op_pointer++;
        switch (op.code) {
            case OpCode::Constant:
                push(op.number);
                break;
            case OpCode::Variable:
                if (std::isfinite(x)) {
                    push(x);
                } else {
                    error = ErrorUnknownConstant;
                    push(non_finite_variable(x));
                }
                break;
            case OpCode::Negate:
                top = -top;
                break;
            case OpCode::Add: {
                const double left = *below--;
                top = error == 0 ? left + top + 0.0 : left;
                break;
            }
            case OpCode::Subtract: {
                const double left = *below--;
                top = error == 0 ? left - top + 0.0 : left;
                break;
            }
            case OpCode::Multiply: {
                const double left = *below--;
                top = error == 0 ? left * top : left;
                break;
            }
            case OpCode::Divide: {
                const double left = *below--;
                if (error == 0 && (top == 0 || std::isnan(top))) error = ErrorDivisionByZero;
                top = error == 0 ? left / top : left;
                break;
            }
            case OpCode::Power: {
                const double left = *below--;
                if (error == 0) error = power_error(left, top);
                top = error == 0 ? std::pow(left, top) : left;
                break;
            }
            case OpCode::Less: {
                const double left = *below--;
                top = error == 0 ? (left < top ? 1.0 : 0.0) : left;
                break;
            }
            case OpCode::Greater: {
                const double left = *below--;
                top = error == 0 ? (left > top ? 1.0 : 0.0) : left;
                break;
            }
            case OpCode::Equal: {
                const double left = *below--;
                top = error == 0 ? (left == top ? 1.0 : 0.0) : left;
                break;
            }
            case OpCode::NotEqual: {
                const double left = *below--;
                top = error == 0 ? (left != top ? 1.0 : 0.0) : left;
                break;
            }
            case OpCode::LessEqual: {
                const double left = *below--;
                top = error == 0 ? (left <= top ? 1.0 : 0.0) : left;
                break;
            }
            case OpCode::GreaterEqual: {
                const double left = *below--;
                top = error == 0 ? (left >= top ? 1.0 : 0.0) : left;
                break;
            }
            case OpCode::UnknownOperator:
                top = *below--;
                if (error == 0) {
                    error = op.error;
                    eval_error_detail(name_of(op));
                }
                break;
            case OpCode::Call: {
                // The arguments in a row in memory: the topmost goes into its slot above the rest.
                below[1] = top;
                double* const arguments = below + 2 - op.count;
                int32_t code = 0;
                top = op.function->rule(ArgumentList(arguments, op.count), code);
                if (code != 0) [[unlikely]] {
                    error = code;
                    if (detail_is_function_name(code)) eval_error_detail(op.function->name);
                }
                below = arguments - 1;
                break;
            }
            case OpCode::FailingCall:
                below = below + 1 - op.count;
                eval_error_detail(name_of(op));
                error = op.error;
                top = 0.0;
                break;
            case OpCode::Record:
                if (op.name.size != 0) eval_error_detail(name_of(op));
                error = op.error;
                break;
            case OpCode::RecordIfClear:
                if (error == 0) {
                    error = op.error;
                    if (op.name.size != 0) eval_error_detail(name_of(op));
                }
                break;
            case OpCode::Scale:
                top *= op.number;
                break;
            case OpCode::AddConstant:
                if (error == 0) top = top + op.number + 0.0;
                break;
            case OpCode::SubtractConstant:
                if (error == 0) top = top - op.number + 0.0;
                break;
            case OpCode::MultiplyConstant:
                if (error == 0) top *= op.number;
                break;
            case OpCode::DivideConstant:
                if (error == 0) {
                    if (op.number == 0 || std::isnan(op.number)) {
                        error = ErrorDivisionByZero;
                    } else {
                        top /= op.number;
                    }
                }
                break;
            case OpCode::PowerConstant:
                if (error == 0) {
                    error = power_error(top, op.number);
                    if (error == 0) top = std::pow(top, op.number);
                }
                break;
            case OpCode::Square:
                if (error == 0) top = NumberRules<double>::square(top);
                break;
            case OpCode::SquareVariable:
                if (!std::isfinite(x)) {
                    error = ErrorUnknownConstant;
                    push(non_finite_variable(x));
                } else {
                    push(error == 0 ? NumberRules<double>::square(x) : x);
                }
                break;
            case OpCode::ExpectClear:
                if (error != 0) {
                    // The way on is the branch for this check, which has no checks of its own.
                    const size_t depth = static_cast<size_t>(below - stack_.data());
                    const Way* branch = branch_for(op.count, at_point);
                    if (branch == nullptr || branch->needs_text) return Outcome{0.0, 0, false};
                    below = stack_.data() + depth;  // the branch may have needed a larger stack
                    left_over_ = branch->left_over;
                    op_pointer = branch->ops.begin();
                    end = branch->ops.end();
                }
                break;
            case OpCode::Checked:
                break;
        }
    }
    context.error_code = error;
    return Outcome{top, error, true};
}

CompiledExpression::Outcome CompiledExpression::run_at_point(std::string_view point) {
    const std::string_view compiled_point = std::string_view(lowered_).substr(expression_size_);
    if (!has_point_ || compiled_point != point) {
        lowered_.resize(expression_size_);
        lowered_.append(point);
        point_branches_.clear();
        point_main_ = compile_way(-1, nullptr, true);
        reserve_stack(point_main_.deepest_stack);
        has_point_ = true;
    }
    return run_way(point_main_, true, 0.0);
}

void CompiledExpression::append_result_text(std::string& out, int32_t code, double value) const {
    if (code != 0) {
        append_error_message(out, code);
    } else if (left_over_ == ')') {
        append_error_message(out, ErrorMissingOpenParen);
    } else if (left_over_ == ',') {
        append_error_message(out, ErrorSyntax);
    } else {
        append_formatted_number(out, value);
    }
}

}  // namespace schnittpunkt
