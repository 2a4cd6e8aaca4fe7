#pragma once

#include <functional>
#include <string>
#include <vector>

#include "areas/region_value.h"

namespace schnittpunkt {

// A region where D is 0 throughout: its area is exactly 0.
RegionValue zero_region();

// Settles every region not yet settled or refused, reporting the progress from `done` to 1.
void settle_regions(RegionWork& work, const std::vector<Region>& regions,
                    std::vector<RegionValue>& values, const std::function<void(double)>& progress,
                    double done);

// The Summe of the settled values; while its text is not certain, every region is computed
// again at twice the precision (up to 4096 bits). "nicht bestimmbar" where a region has no
// value.
std::string sum_text(RegionWork& work, const std::vector<Region>& regions,
                     std::vector<RegionValue>& values);

}  // namespace schnittpunkt
