#include "areas/area_sum.h"

#include <algorithm>
#include <limits>

#include "analysis/significant_text.h"
#include "enclosure/enclosure.h"

namespace schnittpunkt {
namespace {

constexpr const char* kUndetermined = "nicht bestimmbar";
// Enough for a smooth region at 64 bits, with room to spare.
constexpr long kLeastShare = 2000;

Dyadic width(const Region& region) {
    Dyadic w;
    arf_sub(w.get(), region.end.hi.get(), region.start.lo.get(), ARF_PREC_EXACT, ARF_RND_DOWN);
    return w;
}

bool all_values(const std::vector<RegionValue>& values) {
    for (const RegionValue& v : values) {
        if (v.kind != AreaRow::Kind::Value) return false;
    }
    return true;
}

void add_up(Ball& sum, const std::vector<RegionValue>& values) {
    arb_zero(sum.get());
    for (const RegionValue& v : values) {
        arb_add(sum.get(), sum.get(), v.value.get(), Enclosure::kMaxPrecision);
    }
}

}  // namespace

// The texts are made first and moved in: assigning the literal makes GCC 12 warn falsely.
RegionValue zero_region() {
    RegionValue value;
    value.text = std::string("0");
    value.precision = Enclosure::kMaxPrecision;
    return value;
}

void settle_regions(RegionWork& work, const std::vector<Region>& regions,
                    std::vector<RegionValue>& values, const std::function<void(double)>& progress,
                    double done) {
    // The widest first: where the budget cannot settle them all, it goes to the regions a user
    // sees, not to the narrow ones of a wild oscillation.
    std::vector<size_t> order(regions.size());
    for (size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&regions](size_t a, size_t b) {
        return arf_cmp(width(regions[a]).get(), width(regions[b]).get()) > 0;
    });
    for (size_t k = 0; k < order.size(); ++k) {
        if (progress) progress(done + (1.0 - done) * static_cast<double>(k) / order.size());
        RegionValue& value = values[order[k]];
        if (value.kind != AreaRow::Kind::Value || !value.text.empty()) continue;
        // An equal part of what is left, at least kLeastShare, so that one region that cannot
        // be settled leaves the others theirs; what a region leaves goes to those after it.
        const long left = work.integrand.budget.left();
        const long share = std::max(kLeastShare, left / static_cast<long>(order.size() - k));
        work.integrand.region_end = work.integrand.budget.used() + share;
        settle_region(work, regions[order[k]], value, Enclosure::kMinPrecision);
    }
    work.integrand.region_end = std::numeric_limits<long>::max();
    if (progress) progress(1.0);
}

std::string sum_text(RegionWork& work, const std::vector<Region>& regions,
                     std::vector<RegionValue>& values) {
    Ball sum;
    while (all_values(values)) {
        add_up(sum, values);
        if (const auto text = certain_significant_text(sum.get())) return *text;
        bool raised = false;
        for (size_t k = 0; k < regions.size(); ++k) {
            RegionValue& value = values[k];
            if (value.precision >= Enclosure::kMaxPrecision) continue;
            settle_region(work, regions[k], value, value.precision * 2);
            raised = true;
        }
        if (!raised) return arb_contains_zero(sum.get()) ? "0" : kUndetermined;
    }
    return kUndetermined;
}

}  // namespace schnittpunkt
