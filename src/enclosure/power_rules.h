#pragma once

#include "enclosure/enclosure.h"

namespace schnittpunkt {

// "^" and pow differ only at the edges of their domains.
enum class PowerRules {
    Operator,  // a negative base needs a 32-bit whole exponent; 0^0 has no value
    Function,  // any whole exponent for a negative base; pow(0, 0) = 1
};

Enclosure power_with_rules(const Enclosure& base, const Enclosure& exponent, PowerRules rules);

}  // namespace schnittpunkt
