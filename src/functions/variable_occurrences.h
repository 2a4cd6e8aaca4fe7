#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace schnittpunkt {

// Where the variable stands as a name of its own in the expression: the byte positions of the
// Identifier tokens of the lower-cased expression whose bytes in the expression itself equal
// the variable (so "X" is not the variable "x", and the "x" of "max" or "x2" is no variable).
// Left to right; none for an empty variable.
void find_variable_occurrences(std::string_view expression, std::string_view variable,
                               std::vector<size_t>& positions);

}  // namespace schnittpunkt
