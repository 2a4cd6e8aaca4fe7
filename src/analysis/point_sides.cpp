#include "analysis/point_sides.h"

#include <algorithm>

namespace schnittpunkt {
namespace {

// Doublings of the distance from the zero before a side counts as not found.
constexpr int kMostSteps = 96;

enum class Direction { Left, Right };

}  // namespace

std::optional<SideSign> sign_at(BudgetedFunction& g, const Dyadic& p) {
    for (long precision = Enclosure::kMinPrecision; !g.stopped(); precision *= 2) {
        const Enclosure e = g.at(p, precision, 1);
        if (e.definedness() != Definedness::Defined || !arb_is_finite(e.value())) {
            return std::nullopt;
        }
        if (arb_is_zero(e.value())) return SideSign::Zero;
        if (e.excludes_zero())
            return arb_is_positive(e.value()) ? SideSign::Positive : SideSign::Negative;
        if (precision >= Enclosure::kMaxPrecision) return std::nullopt;
    }
    return std::nullopt;
}

namespace {

// end + distance or end - distance, exactly.
Dyadic step_from(const Dyadic& end, const Dyadic& distance, Direction direction) {
    Dyadic p;
    if (direction == Direction::Left) {
        arf_sub(p.get(), end.get(), distance.get(), ARF_PREC_EXACT, ARF_RND_DOWN);
    } else {
        arf_add(p.get(), end.get(), distance.get(), ARF_PREC_EXACT, ARF_RND_DOWN);
    }
    return p;
}

bool beyond(const Dyadic& p, const Dyadic& limit, Direction direction) {
    return direction == Direction::Left ? !(limit < p) : !(p < limit);
}

}  // namespace

std::optional<Side> sign_toward(BudgetedFunction& g, const Dyadic& end, const Dyadic& limit,
                                const Dyadic& first_step) {
    const Direction direction = end < limit ? Direction::Right : Direction::Left;
    if (const std::optional<SideSign> s = sign_at(g, end); s && *s != SideSign::Zero) {
        return Side{*s, end};
    }
    Dyadic distance = first_step;
    for (int step = 0; step < kMostSteps && !g.stopped(); ++step) {
        Dyadic p = step_from(end, distance, direction);
        const bool last = beyond(p, limit, direction);
        if (last) p = midpoint(end, limit);
        if (beyond(p, limit, direction) || p == end) return std::nullopt;
        if (const std::optional<SideSign> s = sign_at(g, p)) return Side{*s, p};
        if (last) return std::nullopt;
        arf_mul_2exp_si(distance.get(), distance.get(), 1);
    }
    return std::nullopt;
}

namespace {

// The enclosure's own end first (its sign is known where the search refined a simple zero),
// then points ever farther out, from a distance no smaller than the enclosure's width.
std::optional<Side> side_of(BudgetedFunction& g, const ProvenZero& zero,
                            const Neighbourhood& around, Direction direction) {
    const Dyadic& end = direction == Direction::Left ? zero.lo : zero.hi;
    const Dyadic& limit = direction == Direction::Left ? around.left_limit : around.right_limit;
    if (beyond(end, limit, direction)) return std::nullopt;
    Dyadic distance;
    arf_sub(distance.get(), zero.hi.get(), zero.lo.get(), ARF_PREC_EXACT, ARF_RND_DOWN);
    if (distance < around.first_step) distance = around.first_step;
    return sign_toward(g, end, limit, distance);
}

}  // namespace

std::optional<Sides> sides_of(BudgetedFunction& f, BudgetedFunction& g, const ProvenZero& zero,
                              const Neighbourhood& around) {
    std::optional<Side> left = side_of(g, zero, around, Direction::Left);
    if (!left) return std::nullopt;
    std::optional<Side> right = side_of(g, zero, around, Direction::Right);
    if (!right) return std::nullopt;
    // f defined and continuous from one side to the other: no domain edge, pole or jump between
    const Enclosure across = f.over(left->point, right->point, Enclosure::kMinPrecision, 1);
    if (across.definedness() != Definedness::Defined || !across.continuous()) return std::nullopt;
    return Sides{left->sign, right->sign, std::move(left->point), std::move(right->point)};
}

}  // namespace schnittpunkt
