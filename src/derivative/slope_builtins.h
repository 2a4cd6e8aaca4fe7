#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "derivative/slope_number.h"

namespace schnittpunkt {

// The rule over slope numbers of each built-in function, with the argument counts the engine
// accepts; a call with another count is the engine's error and never reaches a rule.
struct SlopeBuiltin {
    std::string_view name;
    size_t min_arguments;
    size_t max_arguments;
    SlopeNumber (*rule)(std::span<const SlopeNumber> arguments);
};

std::span<const SlopeBuiltin> slope_builtins();

// The row of a lower-case name, or nullptr.
const SlopeBuiltin* find_slope_builtin(std::string_view name);

}  // namespace schnittpunkt
