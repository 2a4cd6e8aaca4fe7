#pragma once

#include "enclosure/enclosure.h"

namespace schnittpunkt {

// The operators over the reals, each exact up to the ball's rounding.
Enclosure operator+(const Enclosure& a, const Enclosure& b);
Enclosure operator-(const Enclosure& a, const Enclosure& b);
Enclosure operator*(const Enclosure& a, const Enclosure& b);
// "/" and ":": no value where the divisor is 0; a divisor that may cross 0 is a pole.
Enclosure operator/(const Enclosure& a, const Enclosure& b);
Enclosure operator-(const Enclosure& a);

// "^": a negative base needs an exponent that is one whole number from -2^31 to 2^31 - 1;
// 0^0 and 0 to a negative power have no value.
Enclosure power_operator(const Enclosure& base, const Enclosure& exponent);

// A number on one side takes the other side's format.
inline Enclosure operator+(double a, const Enclosure& b) {
    return Enclosure(a, b.format()) + b;
}
inline Enclosure operator+(const Enclosure& a, double b) {
    return a + Enclosure(b, a.format());
}
inline Enclosure operator-(double a, const Enclosure& b) {
    return Enclosure(a, b.format()) - b;
}
inline Enclosure operator-(const Enclosure& a, double b) {
    return a - Enclosure(b, a.format());
}
inline Enclosure operator*(double a, const Enclosure& b) {
    return Enclosure(a, b.format()) * b;
}
inline Enclosure operator*(const Enclosure& a, double b) {
    return a * Enclosure(b, a.format());
}
inline Enclosure operator/(double a, const Enclosure& b) {
    return Enclosure(a, b.format()) / b;
}
inline Enclosure operator/(const Enclosure& a, double b) {
    return a / Enclosure(b, a.format());
}
inline Enclosure operator^(const Enclosure& a, double b) {
    return power_operator(a, Enclosure(b, a.format()));
}
inline Enclosure operator^(const Enclosure& a, const Enclosure& b) {
    return power_operator(a, b);
}

}  // namespace schnittpunkt
