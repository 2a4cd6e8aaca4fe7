#pragma once

#include <cmath>
#include <cstdint>

namespace schnittpunkt {

// The one double-to-integer conversion of pixel coordinates, tick indices and decimal exponents:
// truncation toward zero to 64 bits, then the low 32 bits. NaN, infinities and |v| >= 2^63 give 0.
constexpr int32_t to_int32(double v) {
    constexpr double kTwoPow63 = 9223372036854775808.0;
    if (!(v > -kTwoPow63 && v < kTwoPow63)) return 0;
    const auto wide = static_cast<uint64_t>(static_cast<int64_t>(v));
    return static_cast<int32_t>(static_cast<uint32_t>(wide & 0xFFFFFFFFu));
}

}  // namespace schnittpunkt
