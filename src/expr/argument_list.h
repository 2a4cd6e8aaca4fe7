#pragma once

#include <span>

namespace schnittpunkt {

// The values of one call's arguments in the order written; never empty.
using ArgumentList = std::span<const double>;

}  // namespace schnittpunkt
