#pragma once

#include <optional>
#include <string>

#include "areas/areas.h"
#include "areas/integrand.h"
#include "areas/region_scan.h"
#include "enclosure/owned_values.h"

namespace schnittpunkt {

// A region whose ends are known as enclosures: it starts at a point of [start.lo, start.hi]
// and ends at a point of [end.lo, end.hi], start.hi < end.lo.
struct Region {
    Span start;
    Span end;
    // D keeps one sign between the ends wherever it is continuous: no zero of it was left
    // undecided there. Without a step inside, the area is then |integral of D|, which Arb
    // integrates without the kink of |D| at the ends.
    bool one_sign = false;
};

// The work on one region: what the scan found, and the value at the precision reached so far.
struct RegionValue {
    RegionScan scan;
    long precision = 0;
    Ball value;
    AreaRow::Kind kind = AreaRow::Kind::Value;
    std::string text;
    // The region with its ends' enclosures narrowed, once more bits were of no use.
    std::optional<Region> narrowed;
};

// The functions the values are computed from, and the budget they share.
struct RegionWork {
    Integrand integrand;
    BudgetedFunction real;
    bool areas = true;  // the areas, or one signed integral
};

// Scans the region; where D has a pole or a gap inside it, the row is refused.
RegionValue start_region(RegionWork& work, const Region& region);

// Raises the precision from `least` on (64 at first, doubled up to 4096) until the value's
// text is certain; "0" where the value still holds 0 at 4096 bits, "nicht bestimmbar" where the
// budget ran out first. Refused where the integration does not converge at an end with a
// singularity.
void settle_region(RegionWork& work, const Region& region, RegionValue& value, long least);

// "Fläche nicht bestimmbar: Polstelle oder Definitionslücke bei x = X" ("Integral ..." for
// the signed integral).
std::string refusal_text(const Dyadic& x, bool signed_integral);

}  // namespace schnittpunkt
