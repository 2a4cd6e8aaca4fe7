#pragma once

#include <arb.h>

#include <optional>
#include <string>

#include "roots/dyadic.h"

namespace schnittpunkt {

// The x text of a zero enclosed in [lo, hi]: the zero rounded to ten decimals, when every
// number of the enclosure gives the same text.
std::optional<std::string> certain_ten_decimals(const Dyadic& lo, const Dyadic& hi);

// The rounding boundary inside (lo, hi) that keeps the text open: a ten-decimal midpoint, or 0
// between "-0.0000000000" and "0.0000000000". Set into `point` at the given precision; false
// when there is none between neighbouring texts.
bool open_boundary(arb_t point, const Dyadic& lo, const Dyadic& hi, long precision);

// The text when the boundary stays inside the enclosure at the highest precision: the
// midpoint rounded half to even, and "0.0000000000" for 0.
std::string boundary_text(const Dyadic& lo, const Dyadic& hi);

// v rounded to ten decimals downward, upward, or to nearest (halves up).
enum class Rounding { Down, Up, Nearest };
std::string ten_decimals(const Dyadic& v, Rounding rounding);

}  // namespace schnittpunkt
