#pragma once

#include <arb.h>

#include <optional>
#include <string>

namespace schnittpunkt {

// v with ten significant digits, rounded to nearest, trailing zeros dropped: fixed notation for
// 1e-5 <= |v| < 1e15 ("2", "-1", "0.3333333333"), else the scientific form of std::to_chars
// ("1.5e-07", "2.5e+20"); "0" for 0.
std::string significant_text(const arf_t v);

// The text every number of the ball gives; nothing while the ball is not finite, holds 0
// without being exactly 0, or straddles a rounding boundary.
std::optional<std::string> certain_significant_text(const arb_t ball);

}  // namespace schnittpunkt
