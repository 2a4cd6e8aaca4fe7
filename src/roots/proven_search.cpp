#include "roots/proven_search.h"

#include <algorithm>

#include "roots/search_notes.h"
#include "roots/search_state.h"
#include "roots/ten_decimals.h"

namespace schnittpunkt {
namespace {

// Pieces narrower than the range times this are not split: zeros closer together are one row.
constexpr long kFinestSplit = -60;
constexpr int kPiecesPerProgress = 256;
// Open pieces closer together than the range times this are named as one interval.
constexpr long kJoinedGap = -10;

bool before(const Dyadic& a, const Dyadic& b) {
    return a < b;
}

// Sorted spans that overlap, touch, or lie closer than `gap` become one.
std::vector<Span> joined(std::vector<Span> spans, const Dyadic& gap) {
    std::sort(spans.begin(), spans.end(),
              [](const Span& a, const Span& b) { return before(a.lo, b.lo); });
    std::vector<Span> out;
    for (Span& s : spans) {
        Dyadic reach;
        if (!out.empty()) {
            arf_add(reach.get(), out.back().hi.get(), gap.get(), ARF_PREC_EXACT, ARF_RND_DOWN);
        }
        if (!out.empty() && !before(reach, s.lo)) {
            if (before(out.back().hi, s.hi)) out.back().hi = s.hi;
        } else {
            out.push_back(std::move(s));
        }
    }
    return out;
}

bool inside(const ProvenZero& row, const std::vector<Span>& spans) {
    return std::any_of(spans.begin(), spans.end(), [&](const Span& s) {
        return !before(row.lo, s.lo) && !before(s.hi, row.hi);
    });
}

// Two rows that are one zero: enclosures that overlap, or touch where one of them is no
// isolated zero.
bool same_zero(const FoundZero& earlier, const FoundZero& later) {
    if (before(earlier.zero.hi, later.zero.lo)) return false;
    if (!earlier.isolated || !later.isolated) return true;
    return before(later.zero.lo, earlier.zero.hi);
}

void join_into(FoundZero& joint, const FoundZero& r) {
    joint.isolated = joint.isolated && r.isolated;
    if (!before(joint.zero.hi, r.zero.hi)) return;
    joint.zero.hi = r.zero.hi;
    std::optional<std::string> text = certain_ten_decimals(joint.zero.lo, joint.zero.hi);
    joint.zero.x_text = text ? *text : boundary_text(joint.zero.lo, joint.zero.hi);
}

// Increasing and once each, and a zero inside an interval where D is 0 throughout is no row.
std::vector<ProvenZero> distinct_rows(std::vector<FoundZero> rows, const std::vector<Span>& zero) {
    std::sort(rows.begin(), rows.end(),
              [](const FoundZero& a, const FoundZero& b) { return before(a.zero.lo, b.zero.lo); });
    std::vector<FoundZero> kept;
    for (FoundZero& r : rows) {
        if (inside(r.zero, zero)) continue;
        if (!kept.empty() && same_zero(kept.back(), r)) {
            join_into(kept.back(), r);
        } else {
            kept.push_back(std::move(r));
        }
    }
    std::vector<ProvenZero> out;
    for (FoundZero& r : kept) out.push_back(std::move(r.zero));
    return out;
}

Dyadic width_of(const Dyadic& lo, const Dyadic& hi) {
    Dyadic w;
    arf_sub(w.get(), hi.get(), lo.get(), ARF_PREC_EXACT, ARF_RND_DOWN);
    return w;
}

void report_progress(const ProvenSearchControl& control, const SearchState& state) {
    if (!control.progress) return;
    Dyadic open;
    for (const Piece& p : state.open) {
        arf_add(open.get(), open.get(), width_of(p.lo, p.hi).get(), 53, ARF_RND_UP);
    }
    const double whole = width_of(state.x_min, state.x_max).to_double();
    control.progress(std::clamp(1.0 - open.to_double() / whole, 0.0, 1.0));
}

void add_notes(ProvenSearchResult& result, SearchState& state, bool two_functions) {
    for (Span& s : joined(std::move(state.zero_intervals), Dyadic())) {
        result.notes.push_back({SearchNote::Kind::ZeroInterval,
                                zero_interval_note(s.lo, s.hi, two_functions), s.lo, s.hi});
    }
    for (Piece& p : state.open) state.undecided.push_back({std::move(p.lo), std::move(p.hi)});
    Dyadic gap = width_of(state.x_min, state.x_max);
    arf_mul_2exp_si(gap.get(), gap.get(), kJoinedGap);
    for (Span& s : joined(std::move(state.undecided), gap)) {
        result.notes.push_back(
            {SearchNote::Kind::Incomplete, incomplete_note(s.lo, s.hi), s.lo, s.hi});
    }
}

}  // namespace

ProvenSearchResult proven_search(const EnclosureFunction& d, double x_min, double x_max,
                                 const ProvenSearchControl& control) {
    SearchState state{CountedFunction(d, control.budget, control.cancel),
                      Dyadic(x_min),
                      Dyadic(x_max),
                      {},
                      {},
                      {},
                      {},
                      {}};
    state.smallest_width = width_of(state.x_min, state.x_max);
    arf_mul_2exp_si(state.smallest_width.get(), state.smallest_width.get(), kFinestSplit);
    state.open.push_back({state.x_min, state.x_max, Enclosure::kMinPrecision});
    for (int n = 1; !state.open.empty() && !state.d.stopped(); ++n) {
        const Piece piece = std::move(state.open.front());
        state.open.pop_front();
        search_piece(state, piece);
        if (n % kPiecesPerProgress == 0) report_progress(control, state);
    }
    ProvenSearchResult result;
    result.rows = distinct_rows(std::move(state.rows), joined(state.zero_intervals, Dyadic()));
    add_notes(result, state, control.two_functions);
    result.evaluations = state.d.evaluations();
    if (control.progress) control.progress(1.0);
    return result;
}

}  // namespace schnittpunkt
