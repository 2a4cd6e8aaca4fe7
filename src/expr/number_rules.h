#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>

#include "expr/builtin_functions.h"
#include "expr/error_code.h"
#include "expr/operator_table.h"

namespace schnittpunkt {

// What a number type gives the engine: the rule of every operator row and every built-in over
// that type. A program runs over any type that has NumberRules (program_run.h); doubles are the
// engine's own, and every other type (an enclosure with derivatives, say) is one more
// specialization of this template, never another copy of the run loop.
//
// A specialization NumberRules<N> provides, all static and free of state (so that threads may
// share them):
//   N constant(double value)                 a literal or folded constant, as the text reads it
//   N variable(const N& x, int32_t& code)    x where the variable stands; a failure sets code
//                                            (a non-finite double x reads as the unknown
//                                            constant "inf" or "nan": code 7)
//   std::string_view variable_detail(const N& x)  the detail of that failure
//   N negate(const N& value)                 a "-" sign
//   N scale(const N& value, double factor)   an exponent after an operand, "(x)e3"
//   N square(const N& value)                 value ^ 2 (records nothing, equals binary<Power>)
//   template <Operator op>
//   N binary(const N& left, const N& right, int32_t& code)
//                                            the operator of the row; runs only while no code
//                                            is recorded (otherwise the run keeps left)
//   N call(const BuiltinFunction& row, std::span<const N> arguments, int32_t& code)
//                                            the built-in of row.id; runs even after a code:
//                                            its own failure overwrites it
//
// Codes and definedness: a rule sets code (one of ErrorCode, overwriting) where the operation
// certainly has no value or is wrongly written, and leaves it untouched where it has a value.
// The run loop decides by the code alone (an operator keeps its left operand once a code is
// recorded; a check takes the way compiled for a recorded error), so a code means "no value
// here" for the whole of the operands. A type whose operands can straddle a domain edge (an
// enclosure around 0 under "/") carries that "undecided" in its own value and records no code
// for it; the detail of codes 17, 18, 19 (and 6, 10) is the function's name, added by the loop.
template <class Number>
struct NumberRules;

namespace detail {

inline bool is_below_zero(double x) {
    return x < 0 || std::isnan(x);
}
inline bool is_at_zero(double x) {
    return x == 0 || std::isnan(x);
}
// Whole means a 32-bit integer: 2^31 or an infinity is not whole, NaN is.
inline bool is_whole(double x) {
    if (std::isnan(x)) return true;
    return x >= -2147483648.0 && x <= 2147483647.0 && x == std::trunc(x);
}

// The exponent 2 comes in as a value: a compiler may turn pow(x, 2.0) into the product itself.
double library_power(double x, double y);

// The bits of the exact square of x below its product's last place, at the top of a word (the
// midpoint between two doubles at 2^63), for an ordinary product (see below). The significand
// squared is f^2 + 2^53 f + 2^104 for the stored fraction f, so those bits are f^2's. An odd
// exponent field of the product means a square below 2^105 with one bit less below the last
// place: shifted up by one, both cases measure from the same midpoint (the doubled margins
// below are one less than the wider ones, which an even distance cannot tell).
[[gnu::always_inline]] inline uint64_t square_bits_below(uint64_t x_bits, uint64_t product_bits) {
    const uint64_t fraction = x_bits << 12 >> 12;
    return (fraction * fraction) << ((product_bits >> 52) & 1) << 11;
}

// Whether those bits lie more than margin (below 2^62) from the midpoint: less the midpoint,
// modulo 2^64, adding margin leaves them above twice the margin (no branch on the side).
[[gnu::always_inline]] inline bool beyond_midpoint(uint64_t below, uint64_t margin) {
    return (below ^ (uint64_t{1} << 63)) + margin > 2 * margin;
}

// A fiftieth and an 8192nd of the unit a step of |e| + 1, in the units of square_bits_below.
constexpr uint64_t square_margin(uint64_t log_steps) {
    return ((uint64_t{1} << 53) / 50 << 11) + (log_steps << 51);
}

// x^2 as the library's pow gives it, mostly without calling it. pow's error is documented as its
// exp's 0.509 units in the last place plus its log's relative 1.5 * 2^-68 times y * log(x) (0.54
// in all at the largest y * log(x)), 0.5 of them the final rounding. For x^2, y * log(x) is at
// most 2 * (|e| + 1) * ln 2 for x's binary exponent e, so before rounding pow lies within
// 0.009 + (|e| + 1) * 0.0000635 units of the exact square: where the exact square lies more than
// twice that from the midpoint between two doubles, pow gives the rounded product. So x^2 needs
// the library's pow only where this gives true for product, x * x rounded; it has no branch, so
// that a run over many x keeps its pace whatever the points.
[[gnu::always_inline]] inline bool square_needs_pow(double x, double product) {
    const uint64_t bits = std::bit_cast<uint64_t>(product);
    // Far from underflow and overflow (so x is normal; a negative NaN's sign makes the field too
    // large), and not a power of two, where the spacing changes.
    const uint64_t exponent_field = bits >> 52;
    const bool ordinary = (exponent_field - 101 < 1899) & ((bits << 12) != 0);
    const uint64_t x_bits = std::bit_cast<uint64_t>(x);
    const int64_t e = static_cast<int64_t>(x_bits << 1 >> 53) - 1023;
    const uint64_t log_steps = static_cast<uint64_t>(e < 0 ? -e : e) + 1;
    return !(ordinary & beyond_midpoint(square_bits_below(x_bits, bits), square_margin(log_steps)));
}

// The same for one x in fewer steps: true only where square_needs_pow is false. It takes only x
// of a binary exponent from -63 to 63, whose product lies far from underflow and overflow, with
// the margin of the largest exponent there.
[[gnu::always_inline]] inline bool square_surely_product_moderate(double x, double product) {
    const uint64_t x_bits = std::bit_cast<uint64_t>(x);
    const uint64_t bits = std::bit_cast<uint64_t>(product);
    const bool moderate = (x_bits << 1 >> 53) - (1023 - 63) < 127;
    return moderate & ((bits << 12) != 0) &
           beyond_midpoint(square_bits_below(x_bits, bits), square_margin(64));
}

// A quicker test of most of the same points in doubles alone (so that a loop of it runs in vector
// registers): true only where square_needs_pow is false. product - x * x is exact, so half a unit
// less its size is the distance from the midpoint. The margin is that of the largest binary
// exponent of x in one of two ranges (up to 63 and up to 511, beyond which the product is too
// near overflow or underflow), a little wider. fused: the error by one fused multiply-add, which
// gives the same exact value as Dekker's product in one instruction where the processor has it.
template <bool fused = false>
[[gnu::always_inline]] inline bool square_surely_product(double x, double product) {
    constexpr uint64_t kExponent = 0x7ff0000000000000;
    constexpr double kSplit = 134217729.0;  // 2^27 + 1
    // Half a unit less the margin, in units of the product's power of two.
    constexpr double kModerate = 0x1p-52 * (0.5 - (0.0201 + 64.0 / 8192));
    constexpr double kWide = 0x1p-52 * (0.5 - (0.0201 + 512.0 / 8192));
    const double power_of_two = std::bit_cast<double>(std::bit_cast<uint64_t>(product) & kExponent);
    double error;
    if constexpr (fused) {
        error = __builtin_fma(x, x, -product);
    } else {
        const double split = kSplit * x;
        const double high = split - (split - x);
        const double low = x - high;
        error = ((high * high - product) + 2 * high * low) + low * low;
    }
    const double size = std::fabs(x);
    const bool moderate = (size >= 0x1p-63) & (size < 0x1p64);
    const double bound = power_of_two * (moderate ? kModerate : kWide);
    // A NaN product fails every comparison; x * x is never negative.
    return (product > 0x1p-922) & (product < 0x1p977) & (product != power_of_two) &
           (std::fabs(error) < bound);
}

// x^2 as the library's pow gives it, mostly without calling it.
[[gnu::always_inline]] inline double square_as_pow(double x) {
    const double product = x * x;
    if (!square_needs_pow(x, product)) [[likely]]
        return product;
    return library_power(x, 2.0);
}

}  // namespace detail

// The code that "^" records for these operands (11, 12 or 13), 0 where the power has a value.
inline int32_t power_error(double left, double right) {
    if (detail::is_below_zero(left) && !detail::is_whole(right)) return ErrorNegativeBase;
    if (detail::is_at_zero(left) && detail::is_below_zero(right)) return ErrorDivisionByZero;
    if (detail::is_at_zero(left) && detail::is_at_zero(right)) return ErrorZeroPowerZero;
    return ErrorNone;
}

template <>
struct NumberRules<double> {
    static double constant(double value) { return value; }

    static double variable(double x, int32_t& code) {
        if (std::isfinite(x)) [[likely]]
            return x;
        code = ErrorUnknownConstant;
        return std::signbit(x) ? -0.0 : 0.0;  // "(-nan)" is the name negated
    }
    static std::string_view variable_detail(double x) { return std::isinf(x) ? "inf" : "nan"; }

    static double negate(double value) { return -value; }
    static double scale(double value, double factor) { return value * factor; }
    static double square(double value) { return detail::square_as_pow(value); }

    template <Operator op>
    static double binary(double left, double right, int32_t& code) {
        if constexpr (op == Operator::Add) {
            return left + right + 0.0;  // adding 0.0 turns a negative-zero sum into +0
        } else if constexpr (op == Operator::Subtract) {
            return left - right + 0.0;
        } else if constexpr (op == Operator::Multiply) {
            return left * right;
        } else if constexpr (op == Operator::Divide) {
            if (!detail::is_at_zero(right)) return left / right;
            code = ErrorDivisionByZero;
            return left;
        } else if constexpr (op == Operator::Power) {
            const int32_t failure = power_error(left, right);
            if (failure == 0) return std::pow(left, right);
            code = failure;
            return left;
        } else if constexpr (op == Operator::Less) {
            return left < right ? 1.0 : 0.0;
        } else if constexpr (op == Operator::Greater) {
            return left > right ? 1.0 : 0.0;
        } else if constexpr (op == Operator::Equal) {
            return left == right ? 1.0 : 0.0;
        } else if constexpr (op == Operator::NotEqual) {
            return left != right ? 1.0 : 0.0;
        } else if constexpr (op == Operator::LessEqual) {
            return left <= right ? 1.0 : 0.0;
        } else {
            static_assert(op == Operator::GreaterEqual);
            return left >= right ? 1.0 : 0.0;
        }
    }

    static double call(const BuiltinFunction& row, std::span<const double> arguments,
                       int32_t& code) {
        return row.rule(arguments, code);
    }
};

// The rule of an operator known only at run time: one switch over the rows, for the text's way
// and for folding.
template <class Number>
Number apply_binary(Operator op, const Number& left, const Number& right, int32_t& code) {
    using Rules = NumberRules<Number>;
    switch (op) {
        case Operator::Add:
            return Rules::template binary<Operator::Add>(left, right, code);
        case Operator::Subtract:
            return Rules::template binary<Operator::Subtract>(left, right, code);
        case Operator::Multiply:
            return Rules::template binary<Operator::Multiply>(left, right, code);
        case Operator::Divide:
            return Rules::template binary<Operator::Divide>(left, right, code);
        case Operator::Power:
            return Rules::template binary<Operator::Power>(left, right, code);
        case Operator::Less:
            return Rules::template binary<Operator::Less>(left, right, code);
        case Operator::Greater:
            return Rules::template binary<Operator::Greater>(left, right, code);
        case Operator::Equal:
            return Rules::template binary<Operator::Equal>(left, right, code);
        case Operator::NotEqual:
            return Rules::template binary<Operator::NotEqual>(left, right, code);
        case Operator::LessEqual:
            return Rules::template binary<Operator::LessEqual>(left, right, code);
        case Operator::GreaterEqual:
            break;
    }
    return Rules::template binary<Operator::GreaterEqual>(left, right, code);
}

}  // namespace schnittpunkt
