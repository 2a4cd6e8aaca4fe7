#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "expr/operator_table.h"

namespace schnittpunkt {

struct BuiltinFunction;

// The ops of a compiled program: a value stack machine whose topmost value the run keeps in a
// register. Each op is one row of kOpRows below.
enum class OpCode : uint8_t {
    Constant,  // push number
    Variable,  // push x (a non-finite x reads as the unknown constant "inf" or "nan")
    Negate,
    Add,  // the operators of two values (operator_table.h): nothing once an error is recorded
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
    // SquareVariable and the constant op after it in one, only in the single plain run's ops
    // (fuse_squares, compiled_expression.cpp); never in a way that a block or a dump reads
    SquareVariableAddConstant,
    SquareVariableSubtractConstant,
    SquareVariableMultiplyConstant,
    SquareVariableDivideConstant,
};

// One row per op: its text in a dump, and what it does to the stack (a call pops its count).
struct OpRow {
    OpCode code;
    std::string_view text;
    int8_t pops;
    int8_t pushes;
};

inline constexpr std::array<OpRow, 33> kOpRows = {{
    {OpCode::Constant, "const", 0, 1},
    {OpCode::Variable, "x", 0, 1},
    {OpCode::Negate, "neg", 1, 1},
    {OpCode::Add, "+", 2, 1},
    {OpCode::Subtract, "-", 2, 1},
    {OpCode::Multiply, "*", 2, 1},
    {OpCode::Divide, "/", 2, 1},
    {OpCode::Power, "^", 2, 1},
    {OpCode::Less, "<", 2, 1},
    {OpCode::Greater, ">", 2, 1},
    {OpCode::Equal, "=", 2, 1},
    {OpCode::NotEqual, "<>", 2, 1},
    {OpCode::LessEqual, "<=", 2, 1},
    {OpCode::GreaterEqual, ">=", 2, 1},
    {OpCode::UnknownOperator, "unknown", 2, 1},
    {OpCode::Call, "call", 0, 1},
    {OpCode::FailingCall, "fail", 0, 1},
    {OpCode::Record, "record", 0, 0},
    {OpCode::RecordIfClear, "record?", 0, 0},
    {OpCode::Scale, "scale", 1, 1},
    {OpCode::AddConstant, "+const", 1, 1},
    {OpCode::SubtractConstant, "-const", 1, 1},
    {OpCode::MultiplyConstant, "*const", 1, 1},
    {OpCode::DivideConstant, "/const", 1, 1},
    {OpCode::PowerConstant, "^const", 1, 1},
    {OpCode::Square, "^2", 1, 1},
    {OpCode::SquareVariable, "x^2", 0, 1},
    {OpCode::ExpectClear, "check", 0, 0},
    {OpCode::Checked, "checked", 0, 0},
    {OpCode::SquareVariableAddConstant, "x^2+const", 0, 1},
    {OpCode::SquareVariableSubtractConstant, "x^2-const", 0, 1},
    {OpCode::SquareVariableMultiplyConstant, "x^2*const", 0, 1},
    {OpCode::SquareVariableDivideConstant, "x^2/const", 0, 1},
}};

static_assert(
    [] {
        for (size_t i = 0; i < kOpRows.size(); ++i) {
            if (static_cast<size_t>(kOpRows[i].code) != i) return false;
        }
        return true;
    }(),
    "the op rows stand in the order of their codes");

constexpr const OpRow& op_row(OpCode code) {
    return kOpRows[static_cast<size_t>(code)];
}

// The op of an operator of two values, and the one with a constant right operand (the same op
// where there is none).
constexpr OpCode op_of(Operator op) {
    return static_cast<OpCode>(static_cast<int>(OpCode::Add) + static_cast<int>(op));
}
constexpr Operator operator_of(OpCode code) {
    return static_cast<Operator>(static_cast<int>(code) - static_cast<int>(OpCode::Add));
}
constexpr OpCode with_constant_right(OpCode code) {
    if (code >= OpCode::Add && code <= OpCode::Power) {
        return static_cast<OpCode>(static_cast<int>(OpCode::AddConstant) + static_cast<int>(code) -
                                   static_cast<int>(OpCode::Add));
    }
    return code;
}
static_assert(op_of(Operator::GreaterEqual) == OpCode::GreaterEqual);
static_assert(with_constant_right(OpCode::Power) == OpCode::PowerConstant);

// 16 bytes: the name of a detail shares its room with the number, and a call shows the name of
// its function's row, which is the token's text.
struct Op {
    struct Name {
        uint32_t offset;  // in the program's lowered text
        uint32_t size;    // 0: the op stores no detail
    };
    OpCode code;
    uint8_t error;   // the code an op records
    uint32_t count;  // arguments of a call, the number of a check
    union {
        double number;
        const BuiltinFunction* function;
        Name name;
    };
};
static_assert(sizeof(Op) == 16);

// The ops in one block that grows and shrinks by realloc: a large block is remapped, never
// copied, so compiling holds the ops once and no spare room stays behind.
class OpList {
  public:
    OpList() = default;
    OpList(OpList&& other) noexcept;
    OpList& operator=(OpList&& other) noexcept;
    ~OpList();

    void reserve(size_t count);
    Op& emplace_back() {
        if (size_ == capacity_) reserve(capacity_ < 8 ? 16 : 2 * capacity_);
        return data_[size_++];
    }
    void pop_back() { --size_; }
    void shrink(size_t count) { size_ = count; }  // to count ops, count <= size()
    void drop_front(size_t count);
    void shrink_to_fit();

    Op& back() { return data_[size_ - 1]; }
    const Op& back() const { return data_[size_ - 1]; }
    Op& operator[](size_t i) { return data_[i]; }
    const Op& operator[](size_t i) const { return data_[i]; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Op* begin() const { return data_; }
    const Op* end() const { return data_ + size_; }

  private:
    Op* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

// The ops of one way through the tokens, and where the grammar stops at the end of it.
struct Way {
    OpList ops;
    char left_over = '\0';  // ")" or "," make a message
    size_t deepest_stack = 1;
    bool needs_text = false;  // the grammar would step into a written number
};

// The ops as text, one a line: "const 2", "x^2", "call sin/1", "check 0", "record 7 foo".
// lowered is the text the ops' names point into.
std::string dump_ops(const OpList& ops, std::string_view lowered);

}  // namespace schnittpunkt
