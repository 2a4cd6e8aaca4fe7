/*
 * Walks the gaps between neighbouring zeros and the range's ends, looking for sign changes of g
 * that no zero accounts for. A sign is read near both ends of a gap, and where the two are
 * opposite, bisection encloses the change. The signs are read through g, whose stop ends the
 * bisection.
 */
#include "analysis/sign_jumps.h"

#include <optional>

#include "analysis/point_sides.h"
#include "roots/ten_decimals.h"

namespace schnittpunkt {
namespace {

bool opposite(SideSign a, SideSign b) {
    return (a == SideSign::Positive && b == SideSign::Negative) ||
           (a == SideSign::Negative && b == SideSign::Positive);
}

Dyadic width_of(const Dyadic& lo, const Dyadic& hi) {
    Dyadic w;
    arf_sub(w.get(), hi.get(), lo.get(), ARF_PREC_EXACT, ARF_RND_DOWN);
    return w;
}

// Halves [lo, hi], where g has the sign sign_lo at lo and the other at hi.
std::optional<ProvenZero> narrow_change(BudgetedFunction& g, Dyadic lo, Dyadic hi, SideSign sign_lo,
                                        const Dyadic& narrowest) {
    // The sign at lo stays sign_lo and the sign at hi its opposite, so the change never leaves the
    // piece. Width 1 with narrowest 1/8 takes three halvings.
    while (narrowest < width_of(lo, hi)) {
        if (g.stopped()) return std::nullopt;
        const Dyadic m = midpoint(lo, hi);
        const std::optional<SideSign> s = sign_at(g, m);
        if (!s || *s == SideSign::Zero) return std::nullopt;
        (*s == sign_lo ? lo : hi) = m;
    }
    std::optional<std::string> text = certain_ten_decimals(lo, hi);
    return ProvenZero{text ? *text : boundary_text(lo, hi), std::move(lo), std::move(hi)};
}

}  // namespace

SignJumps sign_jumps(BudgetedFunction& g, const std::vector<ProvenZero>& zeros, const Dyadic& x_min,
                     const Dyadic& x_max, const Dyadic& narrowest) {
    SignJumps jumps;
    // There is one gap more than zeros: with two zeros, gap 0 starts at x_min and gap 2 ends at
    // x_max.
    for (size_t gap = 0; gap <= zeros.size(); ++gap) {
        const Dyadic& a = gap > 0 ? zeros[gap - 1].hi : x_min;
        const Dyadic& b = gap < zeros.size() ? zeros[gap].lo : x_max;
        if (!(a < b)) continue;
        if (g.stopped()) {
            jumps.unsettled.push_back({"", a, b});
            continue;
        }
        const std::optional<Side> left = sign_toward(g, a, b, narrowest);
        if (!left) continue;
        // Searching back only as far as left->point keeps right->point to the right of it, the
        // order narrow_change needs.
        const std::optional<Side> right = sign_toward(g, b, left->point, narrowest);
        if (!right || !opposite(left->sign, right->sign)) continue;
        if (std::optional<ProvenZero> change =
                narrow_change(g, left->point, right->point, left->sign, narrowest)) {
            jumps.changes.push_back(std::move(*change));
        } else if (g.stopped()) {
            jumps.unsettled.push_back({"", a, b});
        }
    }
    return jumps;
}

}  // namespace schnittpunkt
