#include "areas/region_value.h"

#include "analysis/significant_text.h"
#include "areas/region_integral.h"
#include "enclosure/enclosure.h"
#include "roots/ten_decimals.h"

namespace schnittpunkt {
namespace {

constexpr const char* kUndetermined = "nicht bestimmbar";
constexpr long kLastTryAfterFailure = 256;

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
    value.text = kUndetermined;
}

void refuse(RegionValue& value, const Dyadic& x, bool signed_integral) {
    value.kind = AreaRow::Kind::Refused;
    value.text = refusal_text(x, signed_integral);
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
        refuse(value, *value.scan.problem, !work.integrand.absolute);
    } else if (!value.scan.complete) {
        give_up(value);
    }
    return value;
}

void settle_region(RegionWork& work, const Region& region, RegionValue& value, long least) {
    for (long p = least; p <= Enclosure::kMaxPrecision; p *= 2) {
        region_integral(value.value, work, region, value.scan, p);
        value.precision = p;
        if (!arb_is_finite(value.value.get())) {
            if (work.integrand.stopped()) return give_up(value);
            if (value.scan.end_problem)
                return refuse(value, *value.scan.end_problem, !work.integrand.absolute);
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
    }
    if (arb_is_finite(value.value.get()) && arb_contains_zero(value.value.get())) {
        value.kind = AreaRow::Kind::Value;
        value.text = "0";
        return;
    }
    give_up(value);
}

}  // namespace schnittpunkt
