#pragma once

#include <span>
#include <string_view>

#include "enclosure/enclosure.h"

namespace schnittpunkt {

// The rule over enclosures of each operator text the engine knows: + - * / : ^ and the six
// comparisons < > = <> <= >=.
struct EnclosureOperator {
    std::string_view text;
    Enclosure (*rule)(const Enclosure& left, const Enclosure& right);
};

std::span<const EnclosureOperator> enclosure_operators();

// The row of an operator text, or nullptr for a text without a meaning ("=<").
const EnclosureOperator* find_enclosure_operator(std::string_view text);

}  // namespace schnittpunkt
