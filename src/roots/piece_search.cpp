#include "roots/search_state.h"
#include "roots/ten_decimals.h"
#include "roots/zero_refinement.h"

namespace schnittpunkt {
namespace {

// Taylor terms at a piece's midpoint; the next term bounds the rest over the piece.
constexpr int kTaylorTerms = 8;

enum class Sign { Negative, Zero, Positive, Unknown };

Sign sign_of(const Enclosure& e) {
    if (e.definedness() != Definedness::Defined) return Sign::Unknown;
    if (arb_is_zero(e.value())) return Sign::Zero;
    if (!e.excludes_zero()) return Sign::Unknown;
    return arb_is_positive(e.value()) ? Sign::Positive : Sign::Negative;
}

bool all_finite(const Enclosure& e, int terms) {
    for (int k = 0; k < terms; ++k) {
        if (!arb_is_finite(e.term(k))) return false;
    }
    return true;
}

// D over the piece from its Taylor terms at m (t = x - m, |t| <= half_width), to the highest
// order whose term is bounded over the whole piece.
void taylor_form(arb_t out, const Enclosure& at_m, const Enclosure& over, const arb_t t) {
    int order = 0;
    while (order + 1 < over.terms() && order + 1 <= at_m.terms() &&
           arb_is_finite(over.term(order + 1))) {
        ++order;
    }
    arb_set(out, over.term(order));
    for (int k = order - 1; k >= 0; --k) {
        arb_mul(out, out, t, over.precision());
        arb_add(out, out, at_m.term(k), over.precision());
    }
}

// D over a piece: its Taylor terms at the midpoint, the terms over the whole piece, and
// from both the tightest enclosure of D's value there.
struct PieceEnclosure {
    Enclosure at_m;
    Enclosure over;
    arb_t value;

    PieceEnclosure(Enclosure m, Enclosure o) : at_m(std::move(m)), over(std::move(o)) {
        arb_init(value);
    }
    PieceEnclosure(PieceEnclosure&& o) noexcept : at_m(std::move(o.at_m)), over(std::move(o.over)) {
        arb_init(value);
        arb_swap(value, o.value);
    }
    PieceEnclosure(const PieceEnclosure&) = delete;
    PieceEnclosure& operator=(const PieceEnclosure&) = delete;
    ~PieceEnclosure() { arb_clear(value); }

    bool defined() const { return over.definedness() == Definedness::Defined && over.continuous(); }
    bool excludes_zero() const { return arb_is_finite(value) && !arb_contains_zero(value); }
    bool is_zero() const { return defined() && arb_is_zero(value); }
};

bool monotone(const PieceEnclosure& e) {
    return e.defined() && arb_is_finite(e.over.term(1)) && !arb_contains_zero(e.over.term(1));
}

// The Taylor form holds where D is defined and continuous over the whole piece; elsewhere only
// the direct enclosure does.
void tighten(PieceEnclosure& e, const Piece& piece) {
    arb_set(e.value, e.over.value());
    if (!e.defined() || e.at_m.definedness() != Definedness::Defined ||
        !all_finite(e.at_m, e.at_m.terms())) {
        return;
    }
    const long precision = e.over.precision();
    arb_t t, form;
    arb_init(t);
    arb_init(form);
    arb_set_interval_arf(t, piece.lo.get(), piece.hi.get(), precision);
    arf_t m;
    arf_init(m);
    arf_add(m, piece.lo.get(), piece.hi.get(), ARF_PREC_EXACT, ARF_RND_DOWN);
    arf_mul_2exp_si(m, m, -1);
    arb_sub_arf(t, t, m, precision);
    arf_clear(m);
    taylor_form(form, e.at_m, e.over, t);
    if (arb_is_finite(form) && !arb_is_finite(e.value)) {
        arb_set(e.value, form);
    } else if (arb_is_finite(form)) {
        arb_t both;
        arb_init(both);
        if (arb_intersection(both, e.value, form, precision)) arb_swap(e.value, both);
        arb_clear(both);
        if (arb_is_zero(form)) arb_zero(e.value);
    }
    arb_clear(form);
    arb_clear(t);
}

PieceEnclosure enclose_piece(SearchState& state, const Piece& piece, Enclosure at_m, int terms) {
    PieceEnclosure e(std::move(at_m), state.d.over(piece.lo, piece.hi, piece.precision, terms));
    tighten(e, piece);
    return e;
}

void add_row(SearchState& state, const Dyadic& lo, const Dyadic& hi) {
    std::optional<std::string> text = certain_ten_decimals(lo, hi);
    state.rows.push_back({{text ? *text : boundary_text(lo, hi), lo, hi}, false, lo == hi});
}

// D strictly monotone on the piece: one zero where the ends' signs differ.
bool search_monotone(SearchState& state, const Piece& piece) {
    const Enclosure at_lo = state.d.at(piece.lo, piece.precision, 1);
    const Enclosure at_hi = state.d.at(piece.hi, piece.precision, 1);
    const Sign lo = sign_of(at_lo);
    const Sign hi = sign_of(at_hi);
    if (lo == Sign::Unknown || hi == Sign::Unknown) return false;
    if (lo == Sign::Zero) add_row(state, piece.lo, piece.lo);
    if (hi == Sign::Zero) add_row(state, piece.hi, piece.hi);
    if (lo == Sign::Zero || hi == Sign::Zero || lo == hi) return true;
    const int sign_lo = lo == Sign::Positive ? 1 : -1;
    if (std::optional<ProvenZero> zero =
            refine_zero(state.d, piece.lo, piece.hi, sign_lo, piece.precision)) {
        state.rows.push_back({std::move(*zero), true});
    } else {
        state.undecided.push_back({piece.lo, piece.hi});
    }
    return true;
}

// Halvings per side when a cluster's text is not yet certain, and their precision: any
// precision is sound for a cut, and what is left is checked at the highest.
constexpr int kSharpeningSteps = 120;
constexpr long kSharpeningPrecision = 256;

// Whether D's bound over [lo, hi] shows that no zero lies there.
bool shown_free(SearchState& state, const Dyadic& lo, const Dyadic& hi, long precision) {
    const Piece part{lo, hi, precision};
    const Enclosure at_m = state.d.at(midpoint(lo, hi), precision, kTaylorTerms);
    const PieceEnclosure e = enclose_piece(state, part, at_m, Enclosure::kMaxTerms);
    return e.over.definedness() == Definedness::Undefined || e.excludes_zero();
}

void sharpen(SearchState& state, Dyadic& lo, Dyadic& hi, long precision) {
    Dyadic step[2];
    for (Dyadic& s : step) {
        arf_sub(s.get(), hi.get(), lo.get(), ARF_PREC_EXACT, ARF_RND_DOWN);
        arf_mul_2exp_si(s.get(), s.get(), -1);
    }
    for (int i = 0; i < 2 * kSharpeningSteps && !certain_ten_decimals(lo, hi); ++i) {
        if (state.d.stopped()) return;
        const int side = i % 2;
        Dyadic cut;
        arf_add(cut.get(), (side == 0 ? lo : hi).get(), step[side].get(), ARF_PREC_EXACT,
                ARF_RND_DOWN);
        if (side == 1) arf_sub(cut.get(), hi.get(), step[side].get(), ARF_PREC_EXACT, ARF_RND_DOWN);
        if (!(lo < cut && cut < hi)) {
            arf_mul_2exp_si(step[side].get(), step[side].get(), -1);
        } else if (side == 0 ? shown_free(state, lo, cut, precision)
                             : shown_free(state, cut, hi, precision)) {
            (side == 0 ? lo : hi) = cut;
        } else {
            arf_mul_2exp_si(step[side].get(), step[side].get(), -1);
        }
    }
}

enum class Cluster { Zero, NoZero, Undecided };

// A zero at a point is isolated where a derivative there (up to the seventh) is not 0, or the
// first has no value (a kink or a domain edge); where all of them are 0 (x/x-1), D may be 0
// all around.
bool isolated_at_point(const Enclosure& at) {
    if (at.terms() > 1 && !arb_is_finite(at.term(1))) return true;
    for (int k = 1; k < at.terms(); ++k) {
        if (arb_is_finite(at.term(k)) && !arb_contains_zero(at.term(k))) return true;
    }
    return false;
}

// Whether the value's ball at more bits is at most a 2^-16 part of what it was.
bool shrank(const Enclosure& sharper, const Enclosure& before) {
    mag_t limit;
    mag_init(limit);
    mag_mul_2exp_si(limit, arb_radref(before.value()), -16);
    const bool smaller = mag_cmp(arb_radref(sharper.value()), limit) <= 0;
    mag_clear(limit);
    return smaller;
}

// A zero that this precision cannot split further is one row where D changes sign, touches 0
// with a derivative of some order bounded away from 0, has a kink, or meets a domain edge with
// a bounded value (an unbounded one is the edge of ln, or a pole).
Cluster classify_cluster(SearchState& state, const Piece& piece, const Enclosure& over) {
    if (over.definedness() == Definedness::Undecided) {
        return arb_is_finite(over.value()) ? Cluster::Zero : Cluster::NoZero;
    }
    const Sign lo = sign_of(state.d.at(piece.lo, over.precision(), 1));
    const Sign hi = sign_of(state.d.at(piece.hi, over.precision(), 1));
    if (lo == Sign::Zero || hi == Sign::Zero) return Cluster::Zero;
    if ((lo == Sign::Positive && hi == Sign::Negative) ||
        (lo == Sign::Negative && hi == Sign::Positive)) {
        return Cluster::Zero;
    }
    if (!arb_is_finite(over.term(1))) return Cluster::Zero;
    for (int k = 1; k < over.terms(); ++k) {
        if (arb_is_finite(over.term(k)) && !arb_contains_zero(over.term(k))) return Cluster::Zero;
    }
    const Enclosure slope_lo = state.d.at(piece.lo, over.precision(), 2);
    const Enclosure slope_hi = state.d.at(piece.hi, over.precision(), 2);
    const bool turns = (arb_is_positive(slope_lo.term(1)) && arb_is_negative(slope_hi.term(1))) ||
                       (arb_is_negative(slope_lo.term(1)) && arb_is_positive(slope_hi.term(1)));
    return turns ? Cluster::Zero : Cluster::Undecided;
}

// A piece too narrow to split: tried at every precision up to the highest.
void search_narrowest(SearchState& state, const Piece& piece) {
    const Dyadic m = midpoint(piece.lo, piece.hi);
    for (long precision = piece.precision;; precision *= 2) {
        const Piece sharper{piece.lo, piece.hi, precision};
        PieceEnclosure e = enclose_piece(state, sharper, state.d.at(m, precision, kTaylorTerms),
                                         Enclosure::kMaxTerms);
        if (e.over.definedness() == Definedness::Undefined || e.excludes_zero()) return;
        if (e.is_zero()) {
            state.zero_intervals.push_back({piece.lo, piece.hi});
            return;
        }
        // a pole or a jump is never a zero
        if (!e.over.continuous()) return;
        if (monotone(e) && search_monotone(state, sharper)) return;
        if (state.d.stopped()) {
            state.undecided.push_back({piece.lo, piece.hi});
            return;
        }
        if (precision < Enclosure::kMaxPrecision) continue;
        switch (classify_cluster(state, sharper, e.over)) {
            case Cluster::Zero:
                add_row(state, piece.lo, piece.hi);
                break;
            case Cluster::Undecided:
                state.undecided.push_back({piece.lo, piece.hi});
                break;
            case Cluster::NoZero:
                break;
        }
        return;
    }
}

bool narrowest(const SearchState& state, const Piece& piece) {
    Dyadic width;
    arf_sub(width.get(), piece.hi.get(), piece.lo.get(), ARF_PREC_EXACT, ARF_RND_DOWN);
    return !(state.smallest_width < width);
}

}  // namespace

Sharpened sharpen_cluster(SearchState& state, ProvenZero& zero) {
    if (certain_ten_decimals(zero.lo, zero.hi)) return Sharpened::Row;
    sharpen(state, zero.lo, zero.hi, kSharpeningPrecision);
    std::optional<std::string> text = certain_ten_decimals(zero.lo, zero.hi);
    // a spent budget tells nothing more: what it left unconfirmed is named, never listed
    if (state.d.stopped()) return Sharpened::Undecided;
    // what is left of a zero that only touches within the bound's width may be shown free
    if (shown_free(state, zero.lo, zero.hi, Enclosure::kMaxPrecision)) return Sharpened::NoZero;
    if (state.d.stopped()) return Sharpened::Undecided;
    zero.x_text = text ? *text : boundary_text(zero.lo, zero.hi);
    return Sharpened::Row;
}

void search_piece(SearchState& state, const Piece& piece) {
    if (narrowest(state, piece)) return search_narrowest(state, piece);
    const Dyadic m = midpoint(piece.lo, piece.hi);
    long precision = piece.precision;
    Enclosure at_m = state.d.at(m, precision, kTaylorTerms);
    // rounding noise at the midpoint: more bits, for this piece and the pieces split from it
    while (sign_of(at_m) == Sign::Unknown && at_m.definedness() == Definedness::Defined &&
           arb_is_finite(at_m.value()) && precision < Enclosure::kMaxPrecision &&
           !state.d.stopped()) {
        Enclosure sharper_m = state.d.at(m, precision * 2, kTaylorTerms);
        precision *= 2;
        // a value whose ball more bits do not shrink is wide by the function, not by rounding
        const bool helped = shrank(sharper_m, at_m);
        at_m = std::move(sharper_m);
        if (!helped) break;
    }
    const Piece sharper{piece.lo, piece.hi, precision};
    const Sign at_midpoint = sign_of(at_m);
    PieceEnclosure e = enclose_piece(state, sharper, std::move(at_m), kTaylorTerms + 1);
    if (e.over.definedness() == Definedness::Undefined || e.excludes_zero()) return;
    if (e.is_zero()) {
        state.zero_intervals.push_back({piece.lo, piece.hi});
        return;
    }
    if (monotone(e) && search_monotone(state, sharper)) return;
    if (at_midpoint == Sign::Zero && isolated_at_point(e.at_m)) add_row(state, m, m);
    state.open.push_back({piece.lo, m, precision});
    state.open.push_back({m, piece.hi, precision});
}

}  // namespace schnittpunkt
