#include "analysis/point_classification.h"

namespace schnittpunkt {
namespace {

// The first side step is the range's width times this: finer than the search's pieces.
constexpr long kFirstStep = -62;
// An enclosure of f' this narrow over the zero's enclosure is a value; across a kink it is the
// hull of both one-sided slopes instead.
constexpr long kNarrowSlope = -20;

bool opposite(SideSign a, SideSign b) {
    return (a == SideSign::Positive && b == SideSign::Negative) ||
           (a == SideSign::Negative && b == SideSign::Positive);
}

bool slope_has_value(const Enclosure& slope) {
    const arb_struct* v = slope.value();
    if (slope.definedness() != Definedness::Defined || !arb_is_finite(v)) return false;
    return mag_cmp_2exp_si(arb_radref(v), kNarrowSlope) <= 0 ||
           arb_rel_accuracy_bits(v) >= -kNarrowSlope;
}

Enclosure slope_over(CandidateFunctions& fs, const ProvenZero& zero) {
    return fs.slope.over(zero.lo, zero.hi, Enclosure::kMinPrecision, 1);
}

// f' without bound at the point and of one sign on both sides: the tangent is vertical.
bool vertical_tangent(CandidateFunctions& fs, const Enclosure& slope, const Sides& sides) {
    if (arb_is_finite(slope.value())) return false;
    const std::optional<SideSign> left = sign_at(fs.slope, sides.left_point);
    const std::optional<SideSign> right = sign_at(fs.slope, sides.right_point);
    return left && right && *left == *right && *left != SideSign::Zero;
}

}  // namespace

std::optional<PointKind> classify_slope_zero(CandidateFunctions& fs, const ProvenZero& zero,
                                             const Neighbourhood& around) {
    const std::optional<Sides> sides = sides_of(fs.f, fs.slope, zero, around);
    if (!sides) return std::nullopt;
    if (sides->left == SideSign::Positive && sides->right == SideSign::Negative) {
        return PointKind::Maximum;
    }
    if (sides->left == SideSign::Negative && sides->right == SideSign::Positive) {
        return PointKind::Minimum;
    }
    if (sides->left == SideSign::Zero || sides->right == SideSign::Zero) return std::nullopt;
    if (slope_has_value(slope_over(fs, zero))) return PointKind::Saddle;
    return std::nullopt;
}

bool is_inflection(CandidateFunctions& fs, const ProvenZero& zero, const Neighbourhood& around) {
    const std::optional<Sides> sides = sides_of(fs.f, fs.curvature, zero, around);
    if (!sides || !opposite(sides->left, sides->right)) return false;
    const Enclosure slope = slope_over(fs, zero);
    return slope_has_value(slope) || vertical_tangent(fs, slope, *sides);
}

Neighbourhood neighbourhood(const std::vector<ProvenZero>& rows, size_t i, const Dyadic& x_min,
                            const Dyadic& x_max) {
    Neighbourhood around{i > 0 ? rows[i - 1].hi : x_min,
                         i + 1 < rows.size() ? rows[i + 1].lo : x_max, Dyadic()};
    arf_sub(around.first_step.get(), x_max.get(), x_min.get(), ARF_PREC_EXACT, ARF_RND_DOWN);
    arf_mul_2exp_si(around.first_step.get(), around.first_step.get(), kFirstStep);
    return around;
}

}  // namespace schnittpunkt
