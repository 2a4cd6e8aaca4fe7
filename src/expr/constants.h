#pragma once

#include <optional>
#include <string_view>

namespace schnittpunkt {

// The value of the constant "pi" or "e", nothing for any other name (which the grammar records
// as code 7 with the name as detail).
std::optional<double> constant_value(std::string_view name);

}  // namespace schnittpunkt
