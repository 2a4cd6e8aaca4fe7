#include "analysis/curve_points.h"

#include <algorithm>
#include <cmath>

#include "analysis/budgeted_function.h"
#include "analysis/derivative_enclosure.h"
#include "analysis/point_classification.h"
#include "analysis/sign_jumps.h"
#include "roots/proven_search.h"
#include "roots/ten_decimals.h"

namespace schnittpunkt {
namespace {

// Undecided intervals closer together than the range times this are named as one.
constexpr long kJoinedGap = -10;
// Pieces narrower than the range times 2^this around a pole or a jump are not searched: a
// point there would share its ten-decimal text with the pole.
constexpr int kPoleWidth = -40;
// Some narrowest pieces of the search, relative to the range.
constexpr long kNarrowestPiece = -55;
// The search may make a few evaluations past its budget while it finishes a piece.
constexpr long kSearchOvershoot = 4;
// The part of the progress that the search for the zeros of f' takes; f'' takes the rest.
constexpr double kSlopeShare = 0.5;

struct Span {
    Dyadic lo;
    Dyadic hi;
};

// The search for the zeros of f' (or f'') with its share of the budget and of the progress.
ProvenSearchResult search_zeros(const EnclosureFunction& g, double x_min, double x_max, long budget,
                                const AnalysisControl& control, double progress_from,
                                double progress_to) {
    ProvenSearchControl search{std::max(budget, 0L), nullptr, control.cancel, false};
    if (control.progress) {
        search.progress = [&control, progress_from, progress_to](double part) {
            control.progress(progress_from + part * (progress_to - progress_from));
        };
    }
    return proven_search(g, x_min, x_max, search);
}

// A narrowest piece beside a pole, a jump, a domain edge, or a point where f' or f'' has no
// bound, where the search could not bound the derivative of the given order; no point is
// listed there.
bool beside_discontinuity(BudgetedFunction& f, const Span& s, const Dyadic& smallest, int order) {
    Dyadic width;
    arf_sub(width.get(), s.hi.get(), s.lo.get(), ARF_PREC_EXACT, ARF_RND_DOWN);
    if (smallest < width) return false;
    Dyadic lo, hi;
    arf_sub(lo.get(), s.lo.get(), smallest.get(), ARF_PREC_EXACT, ARF_RND_DOWN);
    arf_add(hi.get(), s.hi.get(), smallest.get(), ARF_PREC_EXACT, ARF_RND_DOWN);
    const Enclosure around = f.over(lo, hi, Enclosure::kMinPrecision, order + 1);
    return around.definedness() != Definedness::Defined || !around.continuous() ||
           !arb_is_finite(around.term(order));
}

void add_undecided(std::vector<Span>& spans, const ProvenSearchResult& r, BudgetedFunction& f,
                   const Dyadic& smallest, int order) {
    for (const SearchNote& note : r.notes) {
        if (note.kind != SearchNote::Kind::Incomplete) continue;
        Span s{note.lo, note.hi};
        if (!beside_discontinuity(f, s, smallest, order)) spans.push_back(std::move(s));
    }
}

// The zeros with the sign changes of g between them, in increasing order.
std::vector<ProvenZero> with_sign_jumps(const std::vector<ProvenZero>& zeros, BudgetedFunction& g,
                                        const Dyadic& x_min, const Dyadic& x_max,
                                        const Dyadic& narrowest, std::vector<Span>& undecided) {
    SignJumps jumps = sign_jumps(g, zeros, x_min, x_max, narrowest);
    for (ProvenZero& gap : jumps.unsettled) undecided.push_back({gap.lo, gap.hi});
    std::vector<ProvenZero> all = zeros;
    for (ProvenZero& jump : jumps.changes) all.push_back(std::move(jump));
    std::sort(all.begin(), all.end(),
              [](const ProvenZero& a, const ProvenZero& b) { return a.lo < b.lo; });
    return all;
}

bool overlap(const CurvePoint& a, const ProvenZero& b) {
    return a.x_text == b.x_text || (!(a.hi < b.lo) && !(b.hi < a.lo));
}

// Each zero of f' or f'' a point of the kind it shows, or nothing; a candidate that the budget
// leaves unsettled is noted as undecided.
template <class Classify>
void classify_all(const std::vector<ProvenZero>& rows, const Dyadic& x_min, const Dyadic& x_max,
                  const SharedBudget& budget, std::vector<Span>& undecided, Classify classify) {
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!budget.stopped()) classify(rows[i], neighbourhood(rows, i, x_min, x_max));
        // a look cut short may have missed the point
        if (budget.stopped()) undecided.push_back({rows[i].lo, rows[i].hi});
    }
}

// The points of each kind among the sign changes of f' and of f''.
std::vector<CurvePoint> classified_points(CandidateFunctions& fs, const SharedBudget& budget,
                                          const std::vector<ProvenZero>& slope_changes,
                                          const std::vector<ProvenZero>& curvature_changes,
                                          const Dyadic& x_min, const Dyadic& x_max,
                                          std::vector<Span>& undecided) {
    std::vector<CurvePoint> points;
    classify_all(slope_changes, x_min, x_max, budget, undecided,
                 [&](const ProvenZero& zero, const Neighbourhood& around) {
                     if (std::optional<PointKind> kind = classify_slope_zero(fs, zero, around)) {
                         points.push_back({zero.x_text, *kind, zero.lo, zero.hi});
                     }
                 });
    const size_t slope_points = points.size();
    classify_all(curvature_changes, x_min, x_max, budget, undecided,
                 [&](const ProvenZero& zero, const Neighbourhood& around) {
                     // a Sattelpunkt is also a change of curvature, and listed once
                     const bool saddle = std::any_of(
                         points.begin(), points.begin() + slope_points, [&](const CurvePoint& p) {
                             return p.kind == PointKind::Saddle && overlap(p, zero);
                         });
                     if (!saddle && is_inflection(fs, zero, around)) {
                         points.push_back({zero.x_text, PointKind::Inflection, zero.lo, zero.hi});
                     }
                 });
    return points;
}

std::vector<AnalysisNote> incomplete_notes(std::vector<Span> spans, const Dyadic& x_min,
                                           const Dyadic& x_max) {
    Dyadic gap;
    arf_sub(gap.get(), x_max.get(), x_min.get(), ARF_PREC_EXACT, ARF_RND_DOWN);
    arf_mul_2exp_si(gap.get(), gap.get(), kJoinedGap);
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.lo < b.lo; });
    std::vector<Span> joined;
    for (Span& s : spans) {
        Dyadic reach;
        if (!joined.empty()) {
            arf_add(reach.get(), joined.back().hi.get(), gap.get(), ARF_PREC_EXACT, ARF_RND_DOWN);
        }
        if (!joined.empty() && !(reach < s.lo)) {
            if (joined.back().hi < s.hi) joined.back().hi = s.hi;
        } else {
            joined.push_back(std::move(s));
        }
    }
    std::vector<AnalysisNote> notes;
    for (Span& s : joined) {
        notes.push_back(
            {"Liste unvollst\xE4ndig: zwischen x = " + ten_decimals(s.lo, Rounding::Down) +
                 " und x = " + ten_decimals(s.hi, Rounding::Up) + " nicht alle Punkte bestimmt",
             std::move(s.lo), std::move(s.hi)});
    }
    return notes;
}

}  // namespace

std::string_view point_kind_text(PointKind kind) {
    switch (kind) {
        case PointKind::Maximum:
            return "Hochpunkt";
        case PointKind::Minimum:
            return "Tiefpunkt";
        case PointKind::Saddle:
            return "Sattelpunkt";
        case PointKind::Inflection:
            break;
    }
    return "Wendepunkt";
}

CurveAnalysis analyse_curve(const EnclosureFunction& f, double x_min, double x_max,
                            const AnalysisControl& control) {
    // scaled before the difference, which could overflow for the widest ranges
    const double pole_width = std::ldexp(x_max, kPoleWidth) - std::ldexp(x_min, kPoleWidth);
    const EnclosureFunction slope = derivative_enclosure(f, 1, pole_width);
    const EnclosureFunction curvature = derivative_enclosure(f, 2, pole_width);
    // two fifths for each search, the rest for the look at the candidates
    const long search_share = control.budget * 2 / 5;
    const ProvenSearchResult slope_zeros = search_zeros(
        slope, x_min, x_max, search_share - kSearchOvershoot, control, 0.0, kSlopeShare);
    const ProvenSearchResult curvature_zeros = search_zeros(
        curvature, x_min, x_max, 2 * search_share - slope_zeros.evaluations - kSearchOvershoot,
        control, kSlopeShare, 1.0);
    // the rest for the look at the candidates, through f, f' and f''
    SharedBudget rest(control.budget - slope_zeros.evaluations - curvature_zeros.evaluations,
                      control.cancel);
    BudgetedFunction counted_f(f, rest);
    BudgetedFunction counted_slope(slope, rest);
    BudgetedFunction counted_curvature(curvature, rest);
    CandidateFunctions fs{counted_f, counted_slope, counted_curvature};

    const Dyadic lo(x_min), hi(x_max);
    Dyadic smallest;
    arf_sub(smallest.get(), hi.get(), lo.get(), ARF_PREC_EXACT, ARF_RND_DOWN);
    arf_mul_2exp_si(smallest.get(), smallest.get(), kNarrowestPiece);
    std::vector<Span> undecided;
    add_undecided(undecided, slope_zeros, counted_f, smallest, 1);
    add_undecided(undecided, curvature_zeros, counted_f, smallest, 2);
    const std::vector<ProvenZero> slope_changes =
        with_sign_jumps(slope_zeros.rows, counted_slope, lo, hi, smallest, undecided);
    const std::vector<ProvenZero> curvature_changes =
        with_sign_jumps(curvature_zeros.rows, counted_curvature, lo, hi, smallest, undecided);
    CurveAnalysis result;
    result.points =
        classified_points(fs, rest, slope_changes, curvature_changes, lo, hi, undecided);
    std::stable_sort(result.points.begin(), result.points.end(),
                     [](const CurvePoint& a, const CurvePoint& b) { return a.lo < b.lo; });
    result.notes = incomplete_notes(std::move(undecided), lo, hi);
    result.evaluations = slope_zeros.evaluations + curvature_zeros.evaluations + rest.used();
    if (control.progress) control.progress(1.0);
    return result;
}

}  // namespace schnittpunkt
