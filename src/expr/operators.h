#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace schnittpunkt {

// Combines two operand values by the operator's token text. Once any error is recorded it
// returns left and records nothing, so the first failure of a chain is the one reported.
double apply_operator(std::string_view op, double left, double right);

// "pi" and "e"; any other name records code 7 with the name as detail and gives 0.
double lookup_constant(std::string_view name);

// The value of the constant "pi" or "e", nothing for any other name; records nothing.
std::optional<double> constant_value(std::string_view name);

}  // namespace schnittpunkt
