/*
 * Writes numbers as ten-decimal text by scaling them by 10^10 and flooring exactly to an integer,
 * whose digits then get the point. For an enclosure, both ends are rounded to nearest and
 * compared; where they disagree, the boundary to test, or the text to settle on, comes from the
 * integer of the lower end.
 */
#include "roots/ten_decimals.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "enclosure/owned_values.h"

namespace schnittpunkt {
namespace {

constexpr int kDecimals = 10;
constexpr ulong kScale = 10000000000UL;  // 10^kDecimals

// floor(v * 10^10 + offset), exactly.
void scaled_floor(Integer& n, const Dyadic& v, double offset) {
    Dyadic s;
    // At exact precision the rounding mode has no effect, so the floor at the end is the only
    // rounding.
    arf_mul_ui(s.get(), v.get(), kScale, ARF_PREC_EXACT, ARF_RND_DOWN);
    Dyadic shift(offset);
    arf_add(s.get(), s.get(), shift.get(), ARF_PREC_EXACT, ARF_RND_DOWN);
    arf_get_fmpz(n.get(), s.get(), ARF_RND_FLOOR);
}

// The text of n / 10^10; negative_zero writes "-0.0000000000".
std::string text_of(const Integer& n, bool negative_zero) {
    Integer magnitude;
    fmpz_abs(magnitude.get(), n.get());
    std::unique_ptr<char, void (*)(void*)> raw(fmpz_get_str(nullptr, 10, magnitude.get()),
                                               flint_free);
    const std::string_view digits(raw.get());
    // At least eleven digits leave one before the point: n = -5 is padded to 00000000005 and gives
    // "-0.0000000005".
    const size_t padding = digits.size() <= kDecimals ? kDecimals + 1 - digits.size() : 0;
    const bool negative = fmpz_sgn(n.get()) < 0 || (negative_zero && fmpz_is_zero(n.get()));
    std::string padded(padding, '0');
    padded += digits;
    const size_t point = padded.size() - kDecimals;
    std::string text = negative ? "-" : "";
    text += std::string_view(padded).substr(0, point);
    text += '.';
    text += std::string_view(padded).substr(point);
    return text;
}

bool is_negative(const Dyadic& v) {
    return arf_sgn(v.get()) < 0;
}

}  // namespace

std::string ten_decimals(const Dyadic& v, Rounding rounding) {
    Integer n;
    if (rounding == Rounding::Up) {
        Dyadic negated;
        // The ceiling is the negated floor of -v: 1.2 units become -1.2, floor to -2 and give 2.
        arf_neg(negated.get(), v.get());
        scaled_floor(n, negated, 0.0);
        fmpz_neg(n.get(), n.get());
        return text_of(n, false);
    }
    scaled_floor(n, v, rounding == Rounding::Nearest ? 0.5 : 0.0);
    // A negative v can round to 0 and keeps its minus: -0.2 units plus 0.5 floors to 0.
    return text_of(n, rounding == Rounding::Nearest && is_negative(v) && fmpz_is_zero(n.get()));
}

std::optional<std::string> certain_ten_decimals(const Dyadic& lo, const Dyadic& hi) {
    const std::string low = ten_decimals(lo, Rounding::Nearest);
    if (low != ten_decimals(hi, Rounding::Nearest)) return std::nullopt;
    return low;
}

bool open_boundary(arb_t point, const Dyadic& lo, const Dyadic& hi, long precision) {
    Integer n_lo, n_hi;
    scaled_floor(n_lo, lo, 0.5);
    scaled_floor(n_hi, hi, 0.5);
    if (fmpz_equal(n_lo.get(), n_hi.get())) {
        // Equal integers still give two texts when they are 0 and only lo is negative.
        if (!fmpz_is_zero(n_lo.get()) || !is_negative(lo) || is_negative(hi)) return false;
        arb_zero(point);
        return true;
    }
    arb_set_fmpz(point, n_lo.get());
    arb_t half;
    arb_init(half);
    arb_set_d(half, 0.5);
    arb_add(point, point, half, precision);
    arb_div_ui(point, point, kScale, precision);
    arb_clear(half);
    return true;
}

// An odd n_lo moves up and an even one stays: 3.5 gives 4, and 4.5 gives 4 too.
std::string boundary_text(const Dyadic& lo, const Dyadic& hi) {
    Integer n_lo, n_hi;
    scaled_floor(n_lo, lo, 0.5);
    scaled_floor(n_hi, hi, 0.5);
    if (fmpz_equal(n_lo.get(), n_hi.get())) return text_of(n_lo, false);
    // the midpoint between n_lo and n_lo + 1, rounded half to even
    if (fmpz_is_odd(n_lo.get())) fmpz_add_ui(n_lo.get(), n_lo.get(), 1);
    return text_of(n_lo, false);
}

}  // namespace schnittpunkt
