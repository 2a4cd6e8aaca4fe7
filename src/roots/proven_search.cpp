#include "roots/proven_search.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "enclosure/enclosure_arithmetic.h"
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
    if (r.exact && !joint.exact) joint.zero.x_text = r.zero.x_text;
    joint.exact = joint.exact || r.exact;
    if (!before(joint.zero.hi, r.zero.hi)) return;
    joint.zero.hi = r.zero.hi;
    if (joint.exact) return;
    std::optional<std::string> text = certain_ten_decimals(joint.zero.lo, joint.zero.hi);
    joint.zero.x_text = text ? *text : boundary_text(joint.zero.lo, joint.zero.hi);
}

// Increasing and once each, and a zero inside an interval where D is 0 throughout is no row.
std::vector<FoundZero> distinct_rows(std::vector<FoundZero> rows, const std::vector<Span>& zero) {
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
    return kept;
}

// "-0.0000000000" is the text of a zero just left of 0 or of a cluster about it: the value of
// "0.0000000000".
bool same_value_text(const std::string& a, const std::string& b) {
    const auto unsigned_zero = [](const std::string& t) {
        return t == "-0.0000000000" ? std::string("0.0000000000") : t;
    };
    return unsigned_zero(a) == unsigned_zero(b);
}

struct ListedRow {
    ProvenZero zero;
    bool shown_alone;  // isolated or exact: a zero of its own, even beside one of the same text
};

// A cluster that no precision tried separates from its neighbour of the same text is one row
// with it (its enclosure the hull, the neighbour's text kept where the cluster's is "-0...").
void add_row(std::vector<ListedRow>& out, ListedRow row) {
    const bool joins = !out.empty() && !(out.back().shown_alone && row.shown_alone) &&
                       same_value_text(out.back().zero.x_text, row.zero.x_text);
    if (!joins) {
        out.push_back(std::move(row));
        return;
    }
    ListedRow& kept = out.back();
    if (before(kept.zero.hi, row.zero.hi)) kept.zero.hi = std::move(row.zero.hi);
    if (kept.zero.x_text == "-0.0000000000" || (row.shown_alone && !kept.shown_alone)) {
        kept.zero.x_text = std::move(row.zero.x_text);
    }
    kept.shown_alone = kept.shown_alone || row.shown_alone;
}

std::vector<ProvenZero> final_rows(SearchState& state) {
    std::vector<ListedRow> listed;
    for (FoundZero& r : distinct_rows(std::move(state.rows), joined(state.zero_intervals, {}))) {
        const bool settled = r.isolated || r.exact;
        const Sharpened kind = settled ? Sharpened::Row : sharpen_cluster(state, r.zero);
        if (kind == Sharpened::Undecided) state.undecided.push_back({r.zero.lo, r.zero.hi});
        if (kind == Sharpened::Row) add_row(listed, {std::move(r.zero), settled});
    }
    std::vector<ProvenZero> out;
    out.reserve(listed.size());
    for (ListedRow& row : listed) out.push_back(std::move(row.zero));
    return out;
}

Dyadic width_of(const Dyadic& lo, const Dyadic& hi) {
    Dyadic w;
    arf_sub(w.get(), hi.get(), lo.get(), ARF_PREC_EXACT, ARF_RND_DOWN);
    return w;
}

// The settled part of the range, from 0 to 1.
double settled_part(const Dyadic& settled, const SearchState& state) {
    Dyadic part;
    arf_div(part.get(), settled.get(), width_of(state.x_min, state.x_max).get(), 53, ARF_RND_DOWN);
    return std::clamp(part.to_double(), 0.0, 1.0);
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
    // the caller reports such a range; nothing is searched in it
    if (!(x_min < x_max) || !std::isfinite(x_min) || !std::isfinite(x_max)) return {};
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
    Dyadic settled;
    for (int n = 1; !state.open.empty() && !state.d.stopped(); ++n) {
        const Piece piece = std::move(state.open.front());
        state.open.pop_front();
        const size_t open_before = state.open.size();
        search_piece(state, piece);
        if (state.open.size() == open_before) {
            arf_add(settled.get(), settled.get(), width_of(piece.lo, piece.hi).get(), 64,
                    ARF_RND_DOWN);
        }
        if (control.progress && n % kPiecesPerProgress == 0) {
            control.progress(settled_part(settled, state));
        }
    }
    ProvenSearchResult result;
    result.rows = final_rows(state);
    add_notes(result, state, control.two_functions);
    result.evaluations = state.d.evaluations();
    if (control.progress) control.progress(1.0);
    return result;
}

ProvenSearchResult equal_functions_search(const EnclosureFunction& f1, double x_min, double x_max,
                                          const ProvenSearchControl& control) {
    // 0 times f1 is exactly 0 where f1 has a value and keeps f1's domain
    const EnclosureFunction zero_where_defined = [&f1](const Enclosure& x) {
        return Enclosure(0.0, x.format()) * f1(x);
    };
    ProvenSearchControl both = control;
    both.two_functions = true;
    ProvenSearchResult result = proven_search(zero_where_defined, x_min, x_max, both);
    result.rows.clear();
    return result;
}

}  // namespace schnittpunkt
