/*
 * Writes a binary floating-point number as decimal text using exact integers: the value is split
 * into a mantissa and a power of two, scaled to a ten-digit integer, then laid out in fixed or
 * scientific form. A ball gets a text only when both of its ends give the same one. That suffices
 * because rounding keeps order, so the numbers between the ends cannot give another text.
 */
#include "analysis/significant_text.h"

#include <cmath>
#include <memory>

#include "enclosure/owned_values.h"

namespace schnittpunkt {
namespace {

constexpr int kDigits = 10;
constexpr long kLowestFixed = -5;   // 1e-5
constexpr long kHighestFixed = 14;  // below 1e15
// Exponents beyond this many bits are far outside any number a text can hold.
constexpr slong kLargestBinaryExponent = 1L << 20;

// round(mantissa * 2^binary * 10^decimal), halves away from zero, of a positive mantissa.
void scaled_round(Integer& q, const Integer& mantissa_in, slong binary, long decimal) {
    Integer num, den, power;
    fmpz_set(num.get(), mantissa_in.get());
    fmpz_one(den.get());
    // Negative powers go into the denominator, so the value stays an exact fraction until the one
    // rounding division.
    if (binary >= 0) {
        fmpz_mul_2exp(num.get(), num.get(), static_cast<ulong>(binary));
    } else {
        fmpz_mul_2exp(den.get(), den.get(), static_cast<ulong>(-binary));
    }
    fmpz_ui_pow_ui(power.get(), 10, static_cast<ulong>(std::labs(decimal)));
    fmpz_mul(decimal >= 0 ? num.get() : den.get(), decimal >= 0 ? num.get() : den.get(),
             power.get());
    // floor((2 num + den) / (2 den))
    fmpz_mul_2exp(num.get(), num.get(), 1);
    // The value 5/2 gives floor((10 + 2) / 4) = 3, the half going up.
    fmpz_add(num.get(), num.get(), den.get());
    fmpz_mul_2exp(den.get(), den.get(), 1);
    fmpz_fdiv_q(q.get(), num.get(), den.get());
}

std::string digits_of(Integer& q) {
    // Given a null buffer, fmpz_get_str allocates the string itself, so it has to be released with
    // flint_free.
    std::unique_ptr<char, void (*)(void*)> raw(fmpz_get_str(nullptr, 10, q.get()), flint_free);
    return raw.get();
}

void drop_trailing_zeros(std::string& fraction) {
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
}

// digits d1 d2 ... d10 times 10^(exponent - 9)
std::string fixed_text(const std::string& digits, long exponent) {
    std::string whole, fraction;
    // Digits 1500000000 give 15000000000 for exponent 10, 15 for exponent 1 and 0.015 for exponent
    // -2.
    if (exponent >= kDigits - 1) {
        whole = digits + std::string(static_cast<size_t>(exponent - (kDigits - 1)), '0');
    } else if (exponent >= 0) {
        whole = digits.substr(0, static_cast<size_t>(exponent + 1));
        fraction = digits.substr(static_cast<size_t>(exponent + 1));
    } else {
        whole = "0";
        fraction = std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    // Only the fraction is trimmed; zeros in the whole part carry place value.
    drop_trailing_zeros(fraction);
    return fraction.empty() ? whole : whole + "." + fraction;
}

std::string scientific_text(const std::string& digits, long exponent) {
    std::string fraction = digits.substr(1);
    drop_trailing_zeros(fraction);
    std::string text = digits.substr(0, 1);
    if (!fraction.empty()) text += "." + fraction;
    const std::string power = std::to_string(std::labs(exponent));
    text += exponent < 0 ? "e-" : "e+";
    // The exponent has at least two digits: 7 is written as 07, while 120 stays as it is.
    if (power.size() < 2) text += '0';
    return text + power;
}

}  // namespace

std::string significant_text(const arf_t v) {
    if (arf_is_zero(v)) return "0";
    if (!arf_is_finite(v)) return arf_is_nan(v) ? "nan" : (arf_sgn(v) < 0 ? "-inf" : "inf");
    Integer mantissa, binary_exponent;
    arf_get_fmpz_2exp(mantissa.get(), binary_exponent.get(), v);
    const bool negative = fmpz_sgn(mantissa.get()) < 0;
    fmpz_abs(mantissa.get(), mantissa.get());
    if (!fmpz_fits_si(binary_exponent.get()) ||
        std::labs(fmpz_get_si(binary_exponent.get())) > kLargestBinaryExponent) {
        return negative ? "-inf" : "inf";
    }
    const slong binary = fmpz_get_si(binary_exponent.get());
    // This is the floor of the value's base-two logarithm. For 12 = 3 * 2^2 it is 2 - 1 + 2 = 3,
    // and 3 * 0.301 gives the estimate 0; the loop then finds 12000000000 too large and settles on
    // exponent 1.
    const double bits = static_cast<double>(fmpz_bits(mantissa.get())) - 1.0 + binary;
    long exponent = static_cast<long>(std::floor(bits * std::log10(2.0)));
    Integer q, lowest, highest;
    fmpz_ui_pow_ui(lowest.get(), 10, kDigits - 1);
    fmpz_ui_pow_ui(highest.get(), 10, kDigits);
    // the estimate of the decimal exponent is off by at most one either way
    for (int attempt = 0; attempt < 4; ++attempt) {
        scaled_round(q, mantissa, binary, kDigits - 1 - exponent);
        // Rounding can also reach eleven digits: 9.99999999996 becomes 10000000000, and the next
        // pass gives 1000000000 with exponent 1. Rescaling the original value, not q, avoids
        // rounding twice.
        if (fmpz_cmp(q.get(), highest.get()) >= 0) {
            ++exponent;
        } else if (fmpz_cmp(q.get(), lowest.get()) < 0) {
            --exponent;
        } else {
            break;
        }
    }
    const std::string digits = digits_of(q);
    // The notation is chosen from the exponent after rounding, so 999999999999999.9 is written as
    // 1e+15.
    const bool fixed = exponent >= kLowestFixed && exponent <= kHighestFixed;
    const std::string text =
        fixed ? fixed_text(digits, exponent) : scientific_text(digits, exponent);
    return negative ? "-" + text : text;
}

std::optional<std::string> certain_significant_text(const arb_t ball) {
    if (arb_is_zero(ball)) return "0";
    if (!arb_is_finite(ball) || arb_contains_zero(ball)) return std::nullopt;
    arf_t lo, hi;
    arf_init(lo);
    arf_init(hi);
    // Exact bounds keep the compared ends those of the ball itself, with no rounding outward that
    // could make the texts differ.
    arb_get_lbound_arf(lo, ball, ARF_PREC_EXACT);
    arb_get_ubound_arf(hi, ball, ARF_PREC_EXACT);
    std::string low = significant_text(lo);
    const std::string high = significant_text(hi);
    arf_clear(lo);
    arf_clear(hi);
    // Ends 0.33333333331 and 0.33333333334 both give 0.3333333333; an upper end of 0.33333333336
    // would give 0.3333333334, and so no text.
    if (low != high) return std::nullopt;
    return low;
}

}  // namespace schnittpunkt
