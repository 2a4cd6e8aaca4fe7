#pragma once

#include <arb.h>

#include <string>

#include "enclosure/enclosure.h"

namespace schnittpunkt {

// The variable x over [lo, hi] (a point where lo = hi).
inline Enclosure x_over(double lo, double hi, EnclosureFormat format = {64, 1}) {
    arf_t a, b;
    arf_init(a);
    arf_init(b);
    arf_set_d(a, lo);
    arf_set_d(b, hi);
    Enclosure x = Enclosure::variable(a, b, format);
    arf_clear(b);
    arf_clear(a);
    return x;
}

// Whether the ball may hold the number written in decimal: exactly for a short text, within
// a unit of the 30th digit for a long one.
inline bool holds(const arb_struct* ball, const char* decimal) {
    arb_t v;
    arb_init(v);
    const std::string text(decimal);
    arb_set_str(v, (text.size() > 20 ? text + " +/- 1e-29" : text).c_str(), 256);
    const bool inside = text.size() > 20 ? arb_overlaps(ball, v) : arb_contains(ball, v);
    arb_clear(v);
    return inside;
}

}  // namespace schnittpunkt
