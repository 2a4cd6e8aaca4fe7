/*
 * Maps operator texts to rules over enclosures through one constant table, searched row by row for
 * an exact match. Named functions wrap the C++ arithmetic operators so that the table can hold
 * plain addresses. The rows have static storage, so a row pointer or the span stays valid for the
 * whole run.
 */
#include "enclosure/enclosure_operators.h"

#include <array>

#include "enclosure/enclosure_arithmetic.h"
#include "enclosure/enclosure_steps.h"

namespace schnittpunkt {
namespace {

Enclosure add(const Enclosure& a, const Enclosure& b) {
    return a + b;
}
Enclosure subtract(const Enclosure& a, const Enclosure& b) {
    return a - b;
}
Enclosure multiply(const Enclosure& a, const Enclosure& b) {
    return a * b;
}
Enclosure divide(const Enclosure& a, const Enclosure& b) {
    return a / b;
}

constexpr std::array<EnclosureOperator, 12> kOperators = {{
    {"+", add},
    {"-", subtract},
    {"*", multiply},
    {"/", divide},
    {":", divide},
    {"^", power_operator},
    {"<", less},
    {">", greater},
    {"=", equal},
    {"<>", not_equal},
    {"<=", less_or_equal},
    {">=", greater_or_equal},
}};

}  // namespace

std::span<const EnclosureOperator> enclosure_operators() {
    return kOperators;
}

const EnclosureOperator* find_enclosure_operator(std::string_view text) {
    for (const EnclosureOperator& row : kOperators) {
        if (row.text == text) return &row;
    }
    return nullptr;
}

}  // namespace schnittpunkt
