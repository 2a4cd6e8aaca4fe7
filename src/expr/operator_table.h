#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace schnittpunkt {

// The operators of two operands. What each computes, and the codes it records, stand once in
// the number rules (number_rules.h); every way of evaluating takes them from there.
enum class Operator : uint8_t {
    Add,       // left + right, a zero sum +0; records nothing
    Subtract,  // left - right, a zero difference +0; records nothing
    Multiply,  // records nothing
    Divide,    // code 12 where right is 0 or NaN
    Power,     // codes 11, 12, 13 (power_error)
    Less,      // the comparisons give 1 or 0 and follow IEEE: with a NaN side only "<>" holds
    Greater,
    Equal,
    NotEqual,
    LessEqual,
    GreaterEqual,
};

// One row per operator text: ":" is a second text of Divide, "=<" none at all (it is read as one
// token and records code 5 with itself as the detail).
struct OperatorRow {
    std::string_view text;
    Operator op;
};

inline constexpr std::array<OperatorRow, 12> kOperators = {{
    {"+", Operator::Add},
    {"-", Operator::Subtract},
    {"*", Operator::Multiply},
    {"/", Operator::Divide},
    {":", Operator::Divide},
    {"^", Operator::Power},
    {"<", Operator::Less},
    {">", Operator::Greater},
    {"=", Operator::Equal},
    {"<>", Operator::NotEqual},
    {"<=", Operator::LessEqual},
    {">=", Operator::GreaterEqual},
}};

// The operator of a token's text; nothing for a text that is no operator.
constexpr std::optional<Operator> find_operator(std::string_view text) {
    for (const OperatorRow& row : kOperators) {
        if (row.text == text) return row.op;
    }
    return std::nullopt;
}

// The first text of an operator's rows, as a program dump shows it.
constexpr std::string_view operator_text(Operator op) {
    for (const OperatorRow& row : kOperators) {
        if (row.op == op) return row.text;
    }
    return {};
}

// Whether the operator may record a code: the others need no check where they are folded.
constexpr bool operator_may_record(Operator op) {
    return op == Operator::Divide || op == Operator::Power;
}

}  // namespace schnittpunkt
