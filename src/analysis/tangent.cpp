#include "analysis/tangent.h"

#include <optional>

#include "analysis/budgeted_function.h"
#include "analysis/derivative_enclosure.h"
#include "analysis/point_sides.h"
#include "analysis/significant_text.h"
#include "enclosure/owned_values.h"

namespace schnittpunkt {
namespace {

// Halvings of the point's enclosure before only more bits are tried.
constexpr int kMostHalvings = 256;
// A slope enclosure wider than this at the end is the hull of two one-sided slopes: a kink.
constexpr long kWidestSlope = -50;
// Distance of the side points of a vertical tangent, relative to 1 + |x|.
constexpr long kSideDistance = -40;
// Width of the neighbourhood in which the slope must be one value, relative to 1 + |x|, and
// how narrow it must be there: a kink leaves the hull of both one-sided slopes instead.
constexpr long kKinkDistance = -60;
constexpr long kKinkSlope = -20;

// The point's enclosure, halved by the sign of `zero_of` while that sign shows a side.
class Narrowing {
  public:
    Narrowing(BudgetedFunction* zero_of, Dyadic lo, Dyadic hi)
        : zero_of_(zero_of), lo_(std::move(lo)), hi_(std::move(hi)) {
        if (zero_of_ == nullptr || !(lo_ < hi_)) return;
        const std::optional<SideSign> at_lo = sign_at(*zero_of_, lo_);
        const std::optional<SideSign> at_hi = sign_at(*zero_of_, hi_);
        active_ = at_lo && at_hi && *at_lo != SideSign::Zero && *at_hi != SideSign::Zero &&
                  *at_lo != *at_hi;
        if (active_) sign_lo_ = *at_lo;
    }

    bool active() const { return active_; }
    const Dyadic& lo() const { return lo_; }
    const Dyadic& hi() const { return hi_; }

    void halve() {
        const Dyadic m = midpoint(lo_, hi_);
        const std::optional<SideSign> s = sign_at(*zero_of_, m);
        if (!s || m == lo_ || m == hi_) {
            active_ = false;
        } else if (*s == SideSign::Zero) {
            lo_ = m;
            hi_ = m;
            active_ = false;
        } else {
            (*s == sign_lo_ ? lo_ : hi_) = m;
        }
    }

  private:
    BudgetedFunction* zero_of_;
    Dyadic lo_;
    Dyadic hi_;
    bool active_ = false;
    SideSign sign_lo_ = SideSign::Zero;
};

bool narrow(const arb_struct* v) {
    return mag_cmp_2exp_si(arb_radref(v), kWidestSlope) <= 0 ||
           arb_rel_accuracy_bits(v) >= -kWidestSlope;
}

std::string final_text(const arb_struct* v) {
    if (arb_contains_zero(v)) return "0";
    if (std::optional<std::string> text = certain_significant_text(v)) return *text;
    return significant_text(arb_midref(v));
}

Tangent line_of(std::string slope, std::string intercept) {
    Tangent t;
    t.kind = Tangent::Kind::Line;
    t.line = tangent_line_text(slope, intercept);
    t.slope = std::move(slope);
    t.intercept = std::move(intercept);
    return t;
}

// [lo - d, hi + d] with d the given power of two times 1 + |lo|.
void widened(Dyadic& left, Dyadic& right, const Dyadic& lo, const Dyadic& hi, long power) {
    Dyadic distance(1.0 + std::abs(lo.to_double()));
    arf_mul_2exp_si(distance.get(), distance.get(), power);
    arf_sub(left.get(), lo.get(), distance.get(), ARF_PREC_EXACT, ARF_RND_DOWN);
    arf_add(right.get(), hi.get(), distance.get(), ARF_PREC_EXACT, ARF_RND_DOWN);
}

// The slope is one value around the point, not the two one-sided slopes of a kink (which the
// enclosure at a kink's own end or point gives one of).
bool smooth_around(BudgetedFunction& f, const Dyadic& lo, const Dyadic& hi, long precision) {
    Dyadic left, right;
    widened(left, right, lo, hi, kKinkDistance);
    const Enclosure e = f.over(left, right, precision, 2);
    if (e.definedness() != Definedness::Defined || !e.continuous() || !arb_is_finite(e.term(1))) {
        return false;
    }
    return mag_cmp_2exp_si(arb_radref(e.term(1)), kKinkSlope) <= 0 ||
           arb_rel_accuracy_bits(e.term(1)) >= -kKinkSlope;
}

// f' without bound at the point, f continuous across it, and f' of one sign on both sides.
Tangent vertical_or_none(BudgetedFunction& f, BudgetedFunction& slope, const Dyadic& lo,
                         const Dyadic& hi, std::string_view x_text) {
    Dyadic left, right;
    widened(left, right, lo, hi, kSideDistance);
    const Enclosure across = f.over(left, right, Enclosure::kMinPrecision, 1);
    if (across.definedness() != Definedness::Defined || !across.continuous()) return {};
    const std::optional<SideSign> l = sign_at(slope, left);
    const std::optional<SideSign> r = sign_at(slope, right);
    if (!l || !r || *l != *r || *l == SideSign::Zero) return {};
    Tangent t;
    t.kind = Tangent::Kind::Vertical;
    t.message = "Die Tangente ist senkrecht bei x = " + std::string(x_text);
    return t;
}

}  // namespace

std::string tangent_line_text(std::string_view slope, std::string_view intercept) {
    if (slope == "0") return std::string(intercept);
    std::string text = std::string(slope) + "*x";
    if (intercept == "0") return text;
    if (intercept.front() != '-') text += '+';
    return text + std::string(intercept);
}

Tangent tangent_at(const EnclosureFunction& f, const Dyadic& lo, const Dyadic& hi,
                   std::string_view x_text, const EnclosureFunction* zero_of) {
    SharedBudget budget(kTangentBudget, nullptr);
    BudgetedFunction counted(f, budget);
    const EnclosureFunction slope_function = derivative_enclosure(f, 1);
    BudgetedFunction slope(slope_function, budget);
    std::optional<BudgetedFunction> counted_zero_of;
    if (zero_of != nullptr) counted_zero_of.emplace(*zero_of, budget);
    Narrowing point(counted_zero_of ? &*counted_zero_of : nullptr, lo, hi);
    long precision = Enclosure::kMinPrecision;
    for (int halvings = 0;;) {
        const Enclosure e = counted.over(point.lo(), point.hi(), precision, 2);
        if (e.definedness() != Definedness::Defined || !e.continuous()) return {};
        if (!arb_is_finite(e.term(1))) {
            return vertical_or_none(counted, slope, point.lo(), point.hi(), x_text);
        }
        // b = f(x) - m*x over the point's enclosure
        Ball x, b;
        arb_set_interval_arf(x.get(), point.lo().get(), point.hi().get(), precision);
        arb_mul(b.get(), e.term(1), x.get(), precision);
        arb_sub(b.get(), e.value(), b.get(), precision);
        std::optional<std::string> m_text = certain_significant_text(e.term(1));
        std::optional<std::string> b_text = certain_significant_text(b.get());
        if (m_text && b_text) {
            if (!smooth_around(counted, point.lo(), point.hi(), precision)) return {};
            return line_of(std::move(*m_text), std::move(*b_text));
        }
        if (point.active() && halvings < kMostHalvings && !counted.stopped()) {
            point.halve();
            ++halvings;
        } else if (precision < Enclosure::kMaxPrecision && !counted.stopped()) {
            precision *= 2;
        } else {
            if (!narrow(e.term(1)) || !smooth_around(counted, point.lo(), point.hi(), precision)) {
                return {};
            }
            return line_of(m_text ? *m_text : final_text(e.term(1)),
                           b_text ? *b_text : final_text(b.get()));
        }
    }
}

Tangent tangent_at_point(const EnclosureFunction& f, const CurvePoint& point) {
    const EnclosureFunction zero_of =
        derivative_enclosure(f, point.kind == PointKind::Inflection ? 2 : 1);
    return tangent_at(f, point.lo, point.hi, point.x_text, &zero_of);
}

}  // namespace schnittpunkt
