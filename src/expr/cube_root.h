#pragma once

namespace schnittpunkt {

// The real cube root correctly rounded: the double nearest the exact root of v (cbrt(-8) is
// -2, cbrt(27) is 3). Zero, infinities and NaN come back as the library's cbrt gives them.
double correctly_rounded_cbrt(double v);

}  // namespace schnittpunkt
