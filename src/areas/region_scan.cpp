#include "areas/region_scan.h"

#include <utility>

namespace schnittpunkt {
namespace {

// Pieces narrower than the region times this are not split: a step is cut there.
constexpr long kNarrowestExponent = -50;

struct Scan {
    BudgetedFunction& d;
    const Dyadic& a;
    const Dyadic& b;
    Dyadic narrowest;
    RegionScan result;
};

bool narrow(const Scan& scan, const Span& piece) {
    Dyadic width;
    arf_sub(width.get(), piece.hi.get(), piece.lo.get(), ARF_PREC_EXACT, ARF_RND_DOWN);
    return !(scan.narrowest < width);
}

// Whether the piece needs no more look; a problem or a step is recorded on the way.
bool settled(Scan& scan, const Span& piece) {
    const Enclosure e = scan.d.over(piece.lo, piece.hi, Enclosure::kMinPrecision, 1);
    const bool defined = e.definedness() == Definedness::Defined;
    const bool bounded = arb_is_finite(e.value());
    if (defined && bounded && e.continuous()) return true;
    if (e.definedness() == Definedness::Undefined) {
        scan.result.problem = piece.lo;
        return true;
    }
    if (!narrow(scan, piece)) return false;
    // Bounded without a known value throughout: the enclosure's rounding at a domain edge
    // (sqrt(abs(x-2.5)) at 2.5, where abs dips below 0 by its last bit) or a gap narrower than
    // this piece; either way the integral's bound holds over the part with a value.
    if (bounded) {
        if (!e.continuous()) scan.result.steps.push_back(piece);
    } else if (piece.lo == scan.a) {
        scan.result.end_problem = scan.a;
    } else if (piece.hi == scan.b) {
        scan.result.end_problem = scan.b;
    } else {
        scan.result.problem = midpoint(piece.lo, piece.hi);
    }
    return true;
}

}  // namespace

RegionScan scan_region(BudgetedFunction& d, const Dyadic& a, const Dyadic& b) {
    Scan scan{d, a, b, Dyadic(), {}};
    arf_sub(scan.narrowest.get(), b.get(), a.get(), ARF_PREC_EXACT, ARF_RND_DOWN);
    arf_mul_2exp_si(scan.narrowest.get(), scan.narrowest.get(), kNarrowestExponent);
    std::vector<Span> open{{a, b}};
    while (!open.empty() && !scan.result.problem) {
        const Span piece = std::move(open.back());
        open.pop_back();
        if (d.stopped()) {
            scan.result.complete = false;
            break;
        }
        if (settled(scan, piece)) continue;
        const Dyadic m = midpoint(piece.lo, piece.hi);
        open.push_back({m, piece.hi});
        open.push_back({piece.lo, m});
    }
    return scan.result;
}

}  // namespace schnittpunkt
