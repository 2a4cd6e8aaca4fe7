#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "enclosure/enclosure.h"

namespace schnittpunkt {

// The rule over enclosures of each built-in function, with the argument counts the engine
// accepts; a call with another count is the engine's error and never reaches a rule.
struct EnclosureBuiltin {
    std::string_view name;
    size_t min_arguments;
    size_t max_arguments;
    Enclosure (*rule)(std::span<const Enclosure> arguments);
};

std::span<const EnclosureBuiltin> enclosure_builtins();

// The row of a lower-case name, or nullptr.
const EnclosureBuiltin* find_enclosure_builtin(std::string_view name);

}  // namespace schnittpunkt
