/*
 * Implements the engine's functions over doubles and finds them by name. Each rule takes its
 * argument list and returns a value; on a domain error it also writes an error code and still
 * returns a number, and it never clears a code, so the caller starts with 0. One table joins
 * names, argument counts, the rule for a single point and a version that runs the rule over many
 * points. Lookup goes through a hash table built at compile time from the names, so a new row
 * needs no other entry.
 */
#include "expr/builtin_functions.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "expr/cube_root.h"
#include "expr/error_code.h"
#include "expr/to_int32.h"
#include "expr/wide_lanes.h"

namespace schnittpunkt {
namespace {

constexpr double kEpsilon = 2.220446049250313e-16;         // 2^-52
constexpr double kSqrtTolerance = -4.440892098500626e-16;  // rounding noise below zero
constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = std::bit_cast<double>(uint64_t{0x400921FB54442D18});
constexpr double kArcsineBound = 1.0000000000000009;  // 1 + 4 epsilon
// The largest int64_t is not a double, but 2^63 is, so the range is tested against this power with
// a strict upper bound.
constexpr double kTwoPow63 = 9223372036854775808.0;
constexpr double kDegrees = 180.0;

// Lets a rule record its code and give its substitute result in one return statement.
double fail(int32_t& code, int32_t failure, double result) {
    code = failure;
    return result;
}

// sin, cos and tan lose every digit once v * epsilon exceeds a full turn; only a large positive
// argument is judged so.
bool too_large_for_angle(double v, int32_t& code) {
    // The limit lies near 2.83e16. The comparison is false for NaN and for negative numbers, so
    // neither records a code.
    if (!(v * kEpsilon > kTwoPi)) return false;
    code = ErrorArgumentTooLarge;
    return true;
}

double square_root(ArgumentList a, int32_t& code) {
    const double v = a[0];
    // The band below zero is two epsilons wide: -1e-16 counts as 0, while -1e-15 is an error. NaN
    // passes every comparison as false and needs its own test.
    if (v < kSqrtTolerance || std::isnan(v)) return fail(code, ErrorSqrtNegative, 0.0);
    if (v < 0) return 0.0;
    return std::sqrt(v);
}

double logarithm(ArgumentList a, int32_t& code) {
    const double v = a[0];
    if (v <= 0 || std::isnan(v)) return fail(code, ErrorLogNonPositive, 0.0);
    const double natural = std::log(v);
    if (a.size() == 1) return natural;
    const double base = a[1];
    // The argument is checked before the base, so a call with both out of range reports the
    // argument. A base of 1 is refused because its logarithm, the divisor below, is 0. With a bad
    // base the result is the natural logarithm.
    if (base <= 0 || std::isnan(base) || base == 1) return fail(code, ErrorLogBase, natural);
    return natural / std::log(base);
}

double sine(ArgumentList a, int32_t& code) {
    // The answer is not needed here: the code is recorded inside, and the sine is returned even
    // for an argument that is too large.
    too_large_for_angle(a[0], code);
    return std::sin(a[0]);
}

double cosine(ArgumentList a, int32_t& code) {
    too_large_for_angle(a[0], code);
    return std::cos(a[0]);
}

// An odd multiple of pi/2, hit exactly in double arithmetic, is a pole.
bool at_tan_pole(double v) {
    const double q = (v * 2) / kPi;
    // The bounds keep the whole part of q within an int32_t, and the negated form also turns NaN
    // away.
    if (!(q > -2147483649.0 && q < 2147483648.0)) return false;
    const int32_t k = to_int32(q);
    // For v = 1.5707963267948966, q is 1, k is 1 and (1 * pi) * 0.5 is v again, so this is a pole;
    // the next double fails the comparison and has a large but finite tangent. Testing for != 0
    // covers negative k, where k % 2 is -1.
    return k % 2 != 0 && v == (k * kPi) * 0.5;
}

double tangent(ArgumentList a, int32_t& code) {
    const double v = a[0];
    // The pole test runs only for an argument that is not too large, so it cannot overwrite that
    // code.
    if (!too_large_for_angle(v, code) && at_tan_pole(v)) code = ErrorTanPole;
    return std::tan(v);
}

double arctangent(ArgumentList a, int32_t&) {
    return std::atan(a[0]);
}

// Beyond the tolerance band an error; inside it the argument is clamped, so that rounding
// noise such as 1.0000000000000002 still gives a value.
double clamp_to_unit(double v, int32_t& code) {
    if (v > kArcsineBound || v < -kArcsineBound || std::isnan(v)) {
        code = ErrorAbsAboveOne;
        // NaN is not above 1 and so reads as -1, with the code set.
        return v > 1 ? 1.0 : -1.0;
    }
    if (v > 1) return 1.0;
    if (v < -1) return -1.0;
    return v;
}

double arcsine(ArgumentList a, int32_t& code) {
    return std::asin(clamp_to_unit(a[0], code));
}
double arccosine(ArgumentList a, int32_t& code) {
    return std::acos(clamp_to_unit(a[0], code));
}

double absolute(ArgumentList a, int32_t&) {
    return std::fabs(a[0]);
}

// Truncation to 64 bits; NaN and everything outside the signed 64-bit range is too large and
// reads as the smallest 64-bit integer.
double integer_part(ArgumentList a, int32_t& code) {
    const double v = a[0];
    constexpr double kMinInt64 = -kTwoPow63;
    // The cast is defined only inside this range: -2^63 itself fits, 2^63 does not. NaN fails both
    // comparisons. Going through an integer also makes -0.5 a plain 0 and not -0.
    if (v >= -kTwoPow63 && v < kTwoPow63) return static_cast<double>(static_cast<int64_t>(v));
    return fail(code, ErrorArgumentTooLarge, kMinInt64);
}

double degrees(ArgumentList a, int32_t&) {
    // Multiplying before dividing fixes where the rounding happens; a factor of 180 / pi formed
    // first could change the last bit. The same holds for radians.
    return (a[0] * kDegrees) / kPi;
}
double radians(ArgumentList a, int32_t&) {
    return (a[0] * kPi) / kDegrees;
}

// No checks of "^" here: pow(0, 0) is 1.
double power(ArgumentList a, int32_t&) {
    return std::pow(a[0], a[1]);
}

double sign(ArgumentList a, int32_t&) {
    const double v = a[0];
    if (v > 0) return 1.0;
    // NaN counts as negative, and both zeros give +0.
    if (v < 0 || std::isnan(v)) return -1.0;
    return 0.0;
}

// A NaN replaces the minimum, and the element after it replaces the NaN.
double minimum(ArgumentList a, int32_t&) {
    double m = a[0];
    for (const double x : a.subspan(1)) {
        // The negated comparison is what lets NaN in and out: min(1, NaN, 5) goes from 1 to NaN
        // and then to 5, although 1 is smaller. Writing x < m would change that result.
        if (!(x >= m)) m = x;
    }
    return m;
}

// Ties keep the earlier element; a NaN never replaces the maximum.
double maximum(ArgumentList a, int32_t&) {
    double m = a[0];
    for (const double x : a.subspan(1)) {
        // A NaN in first place stays to the end, since no comparison with it is true; a later one
        // is passed over, so max(1, NaN, 5) is 5.
        if (x > m) m = x;
    }
    return m;
}

// Overflow records no code: exp(710) is infinity, and sinh and cosh return their infinities in the
// same way.
double exponential(ArgumentList a, int32_t&) {
    return std::exp(a[0]);
}

// The natural logarithm, with the domain check of "log".
double natural_logarithm(ArgumentList a, int32_t& code) {
    const double v = a[0];
    if (v <= 0 || std::isnan(v)) return fail(code, ErrorLogNonPositive, 0.0);
    return std::log(v);
}

double hyperbolic_sine(ArgumentList a, int32_t&) {
    return std::sinh(a[0]);
}
double hyperbolic_cosine(ArgumentList a, int32_t&) {
    return std::cosh(a[0]);
}
double hyperbolic_tangent(ArgumentList a, int32_t&) {
    return std::tanh(a[0]);
}

double cube_root(ArgumentList a, int32_t&) {
    return correctly_rounded_cbrt(a[0]);
}

double round_down(ArgumentList a, int32_t&) {
    return std::floor(a[0]);
}
double round_up(ArgumentList a, int32_t&) {
    return std::ceil(a[0]);
}

// Halves round away from zero: round(-2.5) is -3.
double round_nearest(ArgumentList a, int32_t&) {
    return std::round(a[0]);
}

// Adding 0.0 turns a sum of negative zeros into +0.
double sum(ArgumentList a, int32_t&) {
    double s = a[0];
    // -0 + -0 is -0, and adding +0 makes it +0. With a single argument the loop does not run, so
    // its sign of zero is kept.
    for (const double x : a.subspan(1)) s = s + x + 0.0;
    return s;
}

constexpr size_t kAnyCount = std::numeric_limits<size_t>::max();

// Each lane is one call with one argument. The code itself is lost; failed only notes that there
// was one, and a mark set earlier stays. The loop is inlined into both wrappers below, so each
// gets a copy compiled under its own attributes.
template <double (*rule)(ArgumentList, int32_t&)>
[[gnu::always_inline]] inline void each_lane(const double* arguments, double* values,
                                             double* failed, size_t lanes) {
    for (size_t i = 0; i < lanes; ++i) {
        int32_t code = 0;
        values[i] = rule(ArgumentList(arguments + i, 1), code);
        failed[i] = code != 0 ? 1.0 : failed[i];  // a store either way: no branch
    }
}

template <double (*rule)(ArgumentList, int32_t&)>
[[gnu::flatten]] void over_narrow_lanes(const double* arguments, double* values, double* failed,
                                        size_t lanes) {
    each_lane<rule>(arguments, values, failed, lanes);
}

template <double (*rule)(ArgumentList, int32_t&)>
[[SCHNITTPUNKT_WIDE_LANES]] void over_wide_lanes(const double* arguments, double* values,
                                                 double* failed, size_t lanes) {
    each_lane<rule>(arguments, values, failed, lanes);
}

// The caller chooses the width; both paths run the same rule.
template <double (*rule)(ArgumentList, int32_t&)>
void over_lanes(const double* arguments, double* values, double* failed, size_t lanes, bool wide) {
    if (wide) {
        over_wide_lanes<rule>(arguments, values, failed, lanes);
    } else {
        over_narrow_lanes<rule>(arguments, values, failed, lanes);
    }
}

// The lane version passes one argument to each call, so pow, which reads two, has none, and for
// log, min, max and sum it covers just the call with one argument. sqr and sqrt are two names for
// the square root. Names must differ from each other, and a row's position is its index in the key
// and slot tables.
constexpr std::array<BuiltinFunction, 27> kFunctions = {{
    {"sqr", Builtin::Sqrt, 1, 1, square_root, over_lanes<square_root>},
    {"sqrt", Builtin::Sqrt, 1, 1, square_root, over_lanes<square_root>},
    {"log", Builtin::Log, 1, 2, logarithm, over_lanes<logarithm>},
    {"sin", Builtin::Sin, 1, 1, sine, over_lanes<sine>},
    {"cos", Builtin::Cos, 1, 1, cosine, over_lanes<cosine>},
    {"tan", Builtin::Tan, 1, 1, tangent, over_lanes<tangent>},
    {"atan", Builtin::Atan, 1, 1, arctangent, over_lanes<arctangent>},
    {"asin", Builtin::Asin, 1, 1, arcsine, over_lanes<arcsine>},
    {"acos", Builtin::Acos, 1, 1, arccosine, over_lanes<arccosine>},
    {"abs", Builtin::Abs, 1, 1, absolute, over_lanes<absolute>},
    {"int", Builtin::Int, 1, 1, integer_part, over_lanes<integer_part>},
    {"grad", Builtin::Grad, 1, 1, degrees, over_lanes<degrees>},
    {"rad", Builtin::Rad, 1, 1, radians, over_lanes<radians>},
    {"pow", Builtin::Pow, 2, 2, power, nullptr},
    {"sign", Builtin::Sign, 1, 1, sign, over_lanes<sign>},
    {"min", Builtin::Min, 1, kAnyCount, minimum, over_lanes<minimum>},
    {"max", Builtin::Max, 1, kAnyCount, maximum, over_lanes<maximum>},
    {"sum", Builtin::Sum, 1, kAnyCount, sum, over_lanes<sum>},
    {"exp", Builtin::Exp, 1, 1, exponential, over_lanes<exponential>},
    {"ln", Builtin::Ln, 1, 1, natural_logarithm, over_lanes<natural_logarithm>},
    {"sinh", Builtin::Sinh, 1, 1, hyperbolic_sine, over_lanes<hyperbolic_sine>},
    {"cosh", Builtin::Cosh, 1, 1, hyperbolic_cosine, over_lanes<hyperbolic_cosine>},
    {"tanh", Builtin::Tanh, 1, 1, hyperbolic_tangent, over_lanes<hyperbolic_tangent>},
    {"cbrt", Builtin::Cbrt, 1, 1, cube_root, over_lanes<cube_root>},
    {"floor", Builtin::Floor, 1, 1, round_down, over_lanes<round_down>},
    {"ceil", Builtin::Ceil, 1, 1, round_up, over_lanes<round_up>},
    {"round", Builtin::Round, 1, 1, round_nearest, over_lanes<round_nearest>},
}};

// Every name has at most seven bytes, so a name and its length compare as one 64-bit key.
constexpr size_t kLongestName = 7;

// "sin" gives 3, 's', 'i', 'n' as bytes, which is 0x0373696E. Seven bytes fill 56 bits and leave
// the top byte for the length, so different names have different keys. An empty name and one that
// is too long both give 0, which no table row has. The cast keeps a byte above 127 from spreading
// its sign over the rest of the key.
constexpr uint64_t name_key(std::string_view name) {
    if (name.size() > kLongestName) return 0;
    uint64_t key = name.size();
    for (const char c : name) key = key << 8 | static_cast<unsigned char>(c);
    return key;
}

constexpr std::array<uint64_t, kFunctions.size()> kFunctionKeys = [] {
    std::array<uint64_t, kFunctions.size()> keys{};
    for (size_t i = 0; i < kFunctions.size(); ++i) keys[i] = name_key(kFunctions[i].name);
    return keys;
}();

// A longer name would get the key 0 and never be found, so it stops the build instead.
static_assert(
    [] {
        for (const BuiltinFunction& row : kFunctions) {
            if (row.name.size() > kLongestName) return false;
        }
        return true;
    }(),
    "function names are looked up as keys of at most seven bytes");

// The keys go into a table of 128 slots by a multiplicative hash; the multiplier is the first
// one, found at compile time, under which no two names share a slot.
constexpr size_t kSlotBits = 7;
// One past the last row, so it cannot be mistaken for an index.
constexpr size_t kNoFunction = kFunctions.size();

// The product wraps at 64 bits and its top 7 bits are the slot, from 0 to 127.
constexpr size_t slot_of(uint64_t key, uint64_t multiplier) {
    return static_cast<size_t>((key * multiplier) >> (64 - kSlotBits));
}

constexpr uint64_t kSlotMultiplier = [] {
    // The start is odd and the step even, so every multiplier tried is odd. Two rows with the same
    // name would clash under each of them, and the search would not end.
    for (uint64_t multiplier = 0x9E3779B97F4A7C15;; multiplier += 0x632BE59BD9B4E01A) {
        std::array<bool, size_t{1} << kSlotBits> taken{};
        bool clash = false;
        for (const uint64_t key : kFunctionKeys) {
            const size_t slot = slot_of(key, multiplier);
            clash = clash || taken[slot];
            taken[slot] = true;
        }
        if (!clash) return multiplier;
    }
}();

constexpr std::array<size_t, size_t{1} << kSlotBits> kFunctionSlots = [] {
    std::array<size_t, size_t{1} << kSlotBits> slots{};
    slots.fill(kNoFunction);
    for (size_t i = 0; i < kFunctions.size(); ++i) {
        // No two rows share a slot under this multiplier, so no entry overwrites another.
        slots[slot_of(kFunctionKeys[i], kSlotMultiplier)] = i;
    }
    return slots;
}();

}  // namespace

const BuiltinFunction* find_builtin(std::string_view name) {
    const uint64_t key = name_key(name);
    if (key == 0) return nullptr;
    const size_t row = kFunctionSlots[slot_of(key, kSlotMultiplier)];
    // A foreign name can fall on a taken slot, so the full key decides. Names are compared byte by
    // byte: "Sin" is not "sin".
    if (row == kNoFunction || kFunctionKeys[row] != key) return nullptr;
    return &kFunctions[row];
}

double call_function(std::string_view name, ArgumentList arguments, int32_t& code) {
    const BuiltinFunction* row = find_builtin(name);
    if (row == nullptr) return fail(code, ErrorUnknownFunction, 0.0);
    // The count is checked before the rule runs, because the rules read their arguments without a
    // check of their own.
    if (!row->accepts(arguments.size())) return fail(code, ErrorArgumentCount, 0.0);
    return row->rule(arguments, code);
}

}  // namespace schnittpunkt
