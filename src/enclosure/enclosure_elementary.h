#pragma once

#include "enclosure/enclosure.h"

namespace schnittpunkt {

// Real domains: sqrt of v >= 0, log and ln of v > 0 (a base b > 0, b != 1), asin and acos of
// |v| <= 1, tan off the odd multiples of pi/2. A range that crosses a bound has a value only
// in part (Undecided); the part's values are enclosed.
Enclosure sqrt(const Enclosure& u);
Enclosure ln(const Enclosure& u);
Enclosure log(const Enclosure& u);
Enclosure log(const Enclosure& u, const Enclosure& base);
Enclosure exp(const Enclosure& u);
Enclosure sin(const Enclosure& u);
Enclosure cos(const Enclosure& u);
Enclosure tan(const Enclosure& u);
Enclosure atan(const Enclosure& u);
Enclosure asin(const Enclosure& u);
Enclosure acos(const Enclosure& u);
Enclosure sinh(const Enclosure& u);
Enclosure cosh(const Enclosure& u);
Enclosure tanh(const Enclosure& u);
// The real cube root: cbrt(-8) = -2.
Enclosure cbrt(const Enclosure& u);
// Radians to degrees and back, with the engine's double pi.
Enclosure grad(const Enclosure& u);
Enclosure rad(const Enclosure& u);
// pow: a positive base, a negative base with any whole exponent, or base 0 with an exponent
// >= 0 (pow(0, 0) = 1).
Enclosure pow(const Enclosure& base, const Enclosure& exponent);

}  // namespace schnittpunkt
