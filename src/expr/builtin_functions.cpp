#include "expr/builtin_functions.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "expr/cube_root.h"
#include "expr/error_code.h"
#include "expr/eval_context.h"
#include "expr/to_int32.h"

namespace schnittpunkt {
namespace {

constexpr double kEpsilon = 2.220446049250313e-16;         // 2^-52
constexpr double kSqrtTolerance = -4.440892098500626e-16;  // rounding noise below zero
constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = std::bit_cast<double>(uint64_t{0x400921FB54442D18});
constexpr double kArcsineBound = 1.0000000000000009;  // 1 + 4 epsilon
constexpr double kTwoPow63 = 9223372036854775808.0;
constexpr double kDegrees = 180.0;

double fail(int32_t code, double result) {
    eval_error(code);
    return result;
}

double fail_with_name(std::string_view name, int32_t code, double result) {
    eval_error_detail(name);
    return fail(code, result);
}

// sin, cos and tan lose every digit once v * epsilon exceeds a full turn; only a large positive
// argument is judged so.
bool too_large_for_angle(std::string_view name, double v) {
    if (!(v * kEpsilon > kTwoPi)) return false;
    fail_with_name(name, ErrorArgumentTooLarge, 0.0);
    return true;
}

double square_root(std::string_view, ArgumentList a) {
    const double v = a[0];
    if (v < kSqrtTolerance || std::isnan(v)) return fail(ErrorSqrtNegative, 0.0);
    if (v < 0) return 0.0;
    return std::sqrt(v);
}

double logarithm(std::string_view, ArgumentList a) {
    const double v = a[0];
    if (v <= 0 || std::isnan(v)) return fail(ErrorLogNonPositive, 0.0);
    const double natural = std::log(v);
    if (a.size() == 1) return natural;
    const double base = a[1];
    if (base <= 0 || std::isnan(base) || base == 1) return fail(ErrorLogBase, natural);
    return natural / std::log(base);
}

double sine(std::string_view name, ArgumentList a) {
    too_large_for_angle(name, a[0]);
    return std::sin(a[0]);
}

double cosine(std::string_view name, ArgumentList a) {
    too_large_for_angle(name, a[0]);
    return std::cos(a[0]);
}

// An odd multiple of pi/2, hit exactly in double arithmetic, is a pole.
bool at_tan_pole(double v) {
    const double q = (v * 2) / kPi;
    if (!(q > -2147483649.0 && q < 2147483648.0)) return false;
    const int32_t k = to_int32(q);
    return k % 2 != 0 && v == (k * kPi) * 0.5;
}

double tangent(std::string_view name, ArgumentList a) {
    const double v = a[0];
    if (!too_large_for_angle(name, v) && at_tan_pole(v)) fail_with_name(name, ErrorTanPole, 0.0);
    return std::tan(v);
}

double arctangent(std::string_view, ArgumentList a) {
    return std::atan(a[0]);
}

// Beyond the tolerance band an error; inside it the argument is clamped, so that rounding
// noise such as 1.0000000000000002 still gives a value.
double clamp_to_unit(std::string_view name, double v) {
    if (v > kArcsineBound || v < -kArcsineBound || std::isnan(v)) {
        fail_with_name(name, ErrorAbsAboveOne, 0.0);
        return v > 1 ? 1.0 : -1.0;
    }
    if (v > 1) return 1.0;
    if (v < -1) return -1.0;
    return v;
}

double arcsine(std::string_view name, ArgumentList a) {
    return std::asin(clamp_to_unit(name, a[0]));
}
double arccosine(std::string_view name, ArgumentList a) {
    return std::acos(clamp_to_unit(name, a[0]));
}

double absolute(std::string_view, ArgumentList a) {
    return std::fabs(a[0]);
}

// Truncation to 64 bits; NaN and everything outside the signed 64-bit range is too large and
// reads as the smallest 64-bit integer.
double integer_part(std::string_view name, ArgumentList a) {
    const double v = a[0];
    constexpr double kMinInt64 = -kTwoPow63;
    if (v >= -kTwoPow63 && v < kTwoPow63) return static_cast<double>(static_cast<int64_t>(v));
    return fail_with_name(name, ErrorArgumentTooLarge, kMinInt64);
}

double degrees(std::string_view, ArgumentList a) {
    return (a[0] * kDegrees) / kPi;
}
double radians(std::string_view, ArgumentList a) {
    return (a[0] * kPi) / kDegrees;
}

// No checks of "^" here: pow(0, 0) is 1.
double power(std::string_view, ArgumentList a) {
    return std::pow(a[0], a[1]);
}

double sign(std::string_view, ArgumentList a) {
    const double v = a[0];
    if (v > 0) return 1.0;
    if (v < 0 || std::isnan(v)) return -1.0;
    return 0.0;
}

// A NaN replaces the minimum, and the element after it replaces the NaN.
double minimum(std::string_view, ArgumentList a) {
    double m = a[0];
    for (const double x : a.subspan(1)) {
        if (!(x >= m)) m = x;
    }
    return m;
}

// Ties keep the earlier element; a NaN never replaces the maximum.
double maximum(std::string_view, ArgumentList a) {
    double m = a[0];
    for (const double x : a.subspan(1)) {
        if (x > m) m = x;
    }
    return m;
}

double exponential(std::string_view, ArgumentList a) {
    return std::exp(a[0]);
}

// The natural logarithm, with the domain check of "log".
double natural_logarithm(std::string_view, ArgumentList a) {
    const double v = a[0];
    if (v <= 0 || std::isnan(v)) return fail(ErrorLogNonPositive, 0.0);
    return std::log(v);
}

double hyperbolic_sine(std::string_view, ArgumentList a) {
    return std::sinh(a[0]);
}
double hyperbolic_cosine(std::string_view, ArgumentList a) {
    return std::cosh(a[0]);
}
double hyperbolic_tangent(std::string_view, ArgumentList a) {
    return std::tanh(a[0]);
}

double cube_root(std::string_view, ArgumentList a) {
    return correctly_rounded_cbrt(a[0]);
}

double round_down(std::string_view, ArgumentList a) {
    return std::floor(a[0]);
}
double round_up(std::string_view, ArgumentList a) {
    return std::ceil(a[0]);
}

// Halves round away from zero: round(-2.5) is -3.
double round_nearest(std::string_view, ArgumentList a) {
    return std::round(a[0]);
}

// Adding 0.0 turns a sum of negative zeros into +0.
double sum(std::string_view, ArgumentList a) {
    double s = a[0];
    for (const double x : a.subspan(1)) s = s + x + 0.0;
    return s;
}

constexpr size_t kAnyCount = std::numeric_limits<size_t>::max();

constexpr std::array<BuiltinFunction, 27> kFunctions = {{
    {"sqr", 1, 1, square_root},
    {"sqrt", 1, 1, square_root},
    {"log", 1, 2, logarithm},
    {"sin", 1, 1, sine},
    {"cos", 1, 1, cosine},
    {"tan", 1, 1, tangent},
    {"atan", 1, 1, arctangent},
    {"asin", 1, 1, arcsine},
    {"acos", 1, 1, arccosine},
    {"abs", 1, 1, absolute},
    {"int", 1, 1, integer_part},
    {"grad", 1, 1, degrees},
    {"rad", 1, 1, radians},
    {"pow", 2, 2, power},
    {"sign", 1, 1, sign},
    {"min", 1, kAnyCount, minimum},
    {"max", 1, kAnyCount, maximum},
    {"sum", 1, kAnyCount, sum},
    {"exp", 1, 1, exponential},
    {"ln", 1, 1, natural_logarithm},
    {"sinh", 1, 1, hyperbolic_sine},
    {"cosh", 1, 1, hyperbolic_cosine},
    {"tanh", 1, 1, hyperbolic_tangent},
    {"cbrt", 1, 1, cube_root},
    {"floor", 1, 1, round_down},
    {"ceil", 1, 1, round_up},
    {"round", 1, 1, round_nearest},
}};

// Every name has at most seven bytes, so a name and its length compare as one 64-bit key.
constexpr size_t kLongestName = 7;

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
constexpr size_t kNoFunction = kFunctions.size();

constexpr size_t slot_of(uint64_t key, uint64_t multiplier) {
    return static_cast<size_t>((key * multiplier) >> (64 - kSlotBits));
}

constexpr uint64_t kSlotMultiplier = [] {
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
        slots[slot_of(kFunctionKeys[i], kSlotMultiplier)] = i;
    }
    return slots;
}();

}  // namespace

const BuiltinFunction* find_builtin(std::string_view name) {
    const uint64_t key = name_key(name);
    if (key == 0) return nullptr;
    const size_t row = kFunctionSlots[slot_of(key, kSlotMultiplier)];
    if (row == kNoFunction || kFunctionKeys[row] != key) return nullptr;
    return &kFunctions[row];
}

double call_function(std::string_view name, ArgumentList arguments) {
    const BuiltinFunction* row = find_builtin(name);
    if (row == nullptr) return fail_with_name(name, ErrorUnknownFunction, 0.0);
    if (!row->accepts(arguments.size())) {
        return fail_with_name(name, ErrorArgumentCount, 0.0);
    }
    return row->rule(name, arguments);
}

}  // namespace schnittpunkt
