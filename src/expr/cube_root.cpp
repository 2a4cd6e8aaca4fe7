#include "expr/cube_root.h"

#include <cmath>
#include <cstdint>

namespace schnittpunkt {
namespace {

// An unsigned integer of 192 bits, least significant word first: wide enough for the cube of
// a 54-bit midpoint.
struct Wide {
    uint64_t word[3] = {0, 0, 0};
};

bool less(const Wide& a, const Wide& b) {
    for (int i = 2; i >= 0; --i) {
        if (a.word[i] != b.word[i]) return a.word[i] < b.word[i];
    }
    return false;
}

Wide cube(uint64_t m) {
    using u128 = unsigned __int128;
    const u128 square = static_cast<u128>(m) * m;
    const u128 low = static_cast<u128>(static_cast<uint64_t>(square)) * m;
    const u128 high = static_cast<u128>(static_cast<uint64_t>(square >> 64)) * m;
    const u128 middle = (low >> 64) + high;
    return Wide{{static_cast<uint64_t>(low), static_cast<uint64_t>(middle),
                 static_cast<uint64_t>(middle >> 64)}};
}

// value * 2^shift for value < 2^64 and 0 <= shift < 128.
Wide shifted(uint64_t value, int shift) {
    const unsigned __int128 moved = static_cast<unsigned __int128>(value) << (shift % 64);
    Wide result;
    const int first = shift / 64;
    result.word[first] = static_cast<uint64_t>(moved);
    if (first + 1 < 3) result.word[first + 1] = static_cast<uint64_t>(moved >> 64);
    return result;
}

enum class Side { Below, Above, Unknown };

// Where the exact cube root of a > 0 lies against the midpoint of two adjacent positive
// doubles, found exactly: a against the midpoint's cube. The midpoint has 54 significant bits,
// so a long double holds it exactly, and no cube of such a midpoint equals a double.
Side side_of_midpoint(double a, double lower, double upper) {
    const long double midpoint = (static_cast<long double>(lower) + upper) / 2;
    int midpoint_exponent = 0;
    const long double midpoint_fraction = std::frexp(midpoint, &midpoint_exponent);
    const auto m = static_cast<uint64_t>(std::ldexp(midpoint_fraction, 54));
    int a_exponent = 0;
    const double a_fraction = std::frexp(a, &a_exponent);
    const auto significand = static_cast<uint64_t>(std::ldexp(a_fraction, 53));
    // a = significand * 2^(a_exponent - 53), midpoint^3 = m^3 * 2^(3 * (midpoint_exponent - 54))
    const int shift = (a_exponent - 53) - 3 * (midpoint_exponent - 54);
    if (shift < 0 || shift >= 128) return Side::Unknown;
    return less(shifted(significand, shift), cube(m)) ? Side::Below : Side::Above;
}

// One Newton step in extended precision from the library's root, which may be several units
// off: within a unit of the exact root, but the final rounding to double may still miss it.
double estimate(double a) {
    const long double e = std::cbrt(a);
    return static_cast<double>(e - (e * e * e - a) / (3.0L * e * e));
}

}  // namespace

double correctly_rounded_cbrt(double v) {
    if (v == 0 || !std::isfinite(v)) return std::cbrt(v);
    const double a = std::fabs(v);
    double r = estimate(a);
    for (int step = 0; step < 4; ++step) {
        const double below = std::nextafter(r, 0.0);
        const double above = std::nextafter(r, INFINITY);
        if (side_of_midpoint(a, below, r) == Side::Below) {
            r = below;
        } else if (side_of_midpoint(a, r, above) == Side::Above) {
            r = above;
        } else {
            break;
        }
    }
    return std::copysign(r, v);
}

}  // namespace schnittpunkt
