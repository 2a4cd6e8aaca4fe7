#include "areas/area_sum.h"

#include "analysis/significant_text.h"
#include "enclosure/enclosure.h"

namespace schnittpunkt {
namespace {

constexpr const char* kUndetermined = "nicht bestimmbar";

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

RegionValue zero_region() {
    RegionValue value;
    value.text = "0";
    value.precision = Enclosure::kMaxPrecision;
    return value;
}

void settle_regions(RegionWork& work, const std::vector<Region>& regions,
                    std::vector<RegionValue>& values, const std::function<void(double)>& progress,
                    double done) {
    for (size_t k = 0; k < regions.size(); ++k) {
        if (progress) progress(done + (1.0 - done) * static_cast<double>(k) / regions.size());
        RegionValue& value = values[k];
        if (value.kind != AreaRow::Kind::Value || !value.text.empty()) continue;
        settle_region(work, regions[k], value, Enclosure::kMinPrecision);
    }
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
