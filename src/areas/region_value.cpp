#include "areas/region_value.h"

#include <utility>

#include "analysis/significant_text.h"
#include "areas/region_integral.h"
#include "enclosure/enclosure.h"
#include "roots/ten_decimals.h"

namespace schnittpunkt {
namespace {

constexpr const char* kUndetermined = "nicht bestimmbar";
constexpr long kLastTryAfterFailure = 256;
// Each halves the width of a zero's enclosure, and its part of the area's bound four times.
constexpr int kZeroHalvings = 32;

// The integral over the region at the precision: between the inner ends of its end
// enclosures, and over each end enclosure, where the region's true end lies, at most all of it.
void region_integral(Ball& result, RegionWork& work, const Region& region, const RegionScan& scan,
                     long precision) {
    integrate_between_steps(result.get(), work.integrand, region.start.hi, region.end.lo,
                            scan.steps, precision);
    Ball end;
    const Ball zero;
    for (const Span* piece : {&region.start, &region.end}) {
        bound_over_piece(end.get(), work.integrand, piece->lo, piece->hi, precision);
        arb_union(end.get(), end.get(), zero.get(), precision);
        arb_add(result.get(), result.get(), end.get(), precision);
    }
}

void give_up(RegionValue& value) {
    value.kind = AreaRow::Kind::Undetermined;
    value.text = std::string(kUndetermined);
}

void refuse(RegionValue& value, const Dyadic& x, bool signed_integral) {
    value.kind = AreaRow::Kind::Refused;
    value.text = refusal_text(x, signed_integral);
}

// The area over the region at the precision: |integral of D| where D keeps one sign there.
void area_at(Ball& result, RegionWork& work, const Region& region, const RegionScan& scan,
             long precision) {
    const bool one_sign = work.areas && region.one_sign && scan.steps.empty();
    work.integrand.absolute = work.areas && !one_sign;
    region_integral(result, work, region, scan, precision);
    if (one_sign) arb_abs(result.get(), result.get());
    work.integrand.absolute = work.areas;
}

// Halves the enclosure of a zero where D has opposite signs at its ends, keeping the half with
// the change of sign; a sign that the enclosure at a midpoint cannot tell ends it.
void narrow_zero(BudgetedFunction& d, Span& zero) {
    const auto sign_at = [&d](const Dyadic& x) {
        const Enclosure e = d.at(x, Enclosure::kMinPrecision, 1);
        if (e.definedness() != Definedness::Defined) return 0;
        return arb_is_positive(e.value()) ? 1 : arb_is_negative(e.value()) ? -1 : 0;
    };
    const int at_lo = sign_at(zero.lo);
    if (at_lo == 0 || sign_at(zero.hi) != -at_lo) return;
    for (int k = 0; k < kZeroHalvings; ++k) {
        Dyadic m = midpoint(zero.lo, zero.hi);
        const int at_m = sign_at(m);
        if (at_m == 0) return;
        (at_m == at_lo ? zero.lo : zero.hi) = std::move(m);
    }
}

Region narrow_ends(RegionWork& work, const Region& region) {
    Region narrower = region;
    narrow_zero(work.real, narrower.start);
    narrow_zero(work.real, narrower.end);
    return narrower;
}

// Whether twice the bits at least halved the value's radius: where they did not, the bits are
// not what keeps the text open (the enclosures of the region's ends are), and more are no use.
bool narrowed(const Ball& now, const Ball& before) {
    mag_t twice;
    mag_init(twice);
    mag_mul_2exp_si(twice, arb_radref(now.get()), 1);
    const bool halved = mag_cmp(twice, arb_radref(before.get())) <= 0;
    mag_clear(twice);
    return halved;
}

}  // namespace

std::string refusal_text(const Dyadic& x, bool signed_integral) {
    std::string at = ten_decimals(x, Rounding::Nearest);
    if (at == "-0.0000000000") at.erase(0, 1);  // the point is named, not a side of it
    return std::string(signed_integral ? "Integral"
                                       : "Fl\xE4"
                                         "che") +
           " nicht bestimmbar: Polstelle oder Definitionsl\xFC"
           "cke bei x = " +
           at;
}

RegionValue start_region(RegionWork& work, const Region& region) {
    RegionValue value;
    value.scan = scan_region(work.real, region.start.hi, region.end.lo);
    if (value.scan.problem) {
        refuse(value, *value.scan.problem, !work.areas);
    } else if (!value.scan.complete) {
        give_up(value);
    }
    return value;
}

void settle_region(RegionWork& work, const Region& given, RegionValue& value, long least) {
    Ball before;
    arb_indeterminate(before.get());
    for (long p = least; p <= Enclosure::kMaxPrecision; p *= 2) {
        const Region& region = value.narrowed ? *value.narrowed : given;
        area_at(value.value, work, region, value.scan, p);
        value.precision = p;
        if (!arb_is_finite(value.value.get())) {
            if (work.integrand.stopped()) return give_up(value);
            if (value.scan.end_problem) return refuse(value, *value.scan.end_problem, !work.areas);
            // Beyond this the integration has failed for another reason than its precision.
            if (p >= kLastTryAfterFailure) return give_up(value);
            continue;
        }
        if (const auto text = certain_significant_text(value.value.get())) {
            value.kind = AreaRow::Kind::Value;
            value.text = *text;
            return;
        }
        if (work.integrand.stopped()) return give_up(value);
        if (p > least && !narrowed(value.value, before)) {
            if (value.narrowed) break;
            value.narrowed = narrow_ends(work, given);
            p /= 2;  // the same bits again, over the narrower ends
        }
        before = value.value;
    }
    if (arb_is_finite(value.value.get()) && arb_contains_zero(value.value.get()) &&
        value.precision >= Enclosure::kMaxPrecision) {
        value.kind = AreaRow::Kind::Value;
        value.text = std::string("0");
        return;
    }
    give_up(value);
}

}  // namespace schnittpunkt
