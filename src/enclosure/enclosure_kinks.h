#pragma once

#include <span>

#include "enclosure/enclosure.h"

namespace schnittpunkt {

// Continuous with kinks: across a kink the first derivative is the hull of both sides (which
// still bounds the slope) and the higher ones are unknown.
Enclosure abs(const Enclosure& u);
Enclosure min(std::span<const Enclosure> arguments);
Enclosure max(std::span<const Enclosure> arguments);
Enclosure sum(std::span<const Enclosure> arguments);

}  // namespace schnittpunkt
