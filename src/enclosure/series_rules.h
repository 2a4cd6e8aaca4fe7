#pragma once

#include <arb_poly.h>

#include "enclosure/enclosure.h"

namespace schnittpunkt {

// The result of a one-argument function: u's format and flags.
Enclosure unary_result(const Enclosure& u);
// The result of a two-argument operation: the joint format and flags.
Enclosure binary_result(const Enclosure& a, const Enclosure& b);

// Marks r as without value: Undefined, terms unknown. Returns r for chaining.
Enclosure& no_value(Enclosure& r);
// r has a value only in part of X, may jump there, and may take any value.
Enclosure& pole(Enclosure& r);
// The value of r becomes [lo, hi]; the derivatives are unknown.
void set_value_hull(Enclosure& r, const arf_t lo, const arf_t hi);

using SeriesFunction = void (*)(arb_ptr result, arb_srcptr argument, long argument_terms,
                                long terms, long precision);
// f applied term by term to u's series, into r (which must not be u).
void apply_series(Enclosure& r, SeriesFunction f, const Enclosure& u);

// The reciprocal of u's series, u's value away from 0.
void reciprocal_series(Enclosure& r, const Enclosure& u);
// The series of a * b, into r (which may be neither).
void multiply_series(Enclosure& r, const Enclosure& a, const Enclosure& b);

}  // namespace schnittpunkt
