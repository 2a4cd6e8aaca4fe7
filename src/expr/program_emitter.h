#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "expr/program.h"

namespace schnittpunkt {

// Compiles one way through the tokens of lowered (the lower-cased expression, then a point
// text where at_point): the grammar's walk with the emitting backend. recorded_check is the
// number of the check at which this way finds an error recorded (-1 for none, the main way);
// *resume receives the index of the op where that way leaves the main one.
Way compile_way(std::string_view lowered, size_t expression_size,
                std::span<const uint32_t> variable_positions, int64_t recorded_check,
                size_t* resume, bool at_point);

// The way of a text that nests too deep to be parsed: code 20 and the value 0.
Way refused_way();

}  // namespace schnittpunkt
