#pragma once

#include <string>
#include <vector>

#include "roots/proven_search.h"
#include "roots/search_state.h"

namespace schnittpunkt {

// A place where a region starts or ends: an enclosure of the point and its ten-decimal text.
struct Cut {
    Span at;
    std::string text;
    bool opens_zero_interval = false;  // D is 0 from here to the next cut
};

// The cuts of [x_min, x_max] in increasing order: its ends, the search's zeros, and the ends
// of the intervals where D is 0.
std::vector<Cut> area_cuts(const ProvenSearchResult& found, double x_min, double x_max);

}  // namespace schnittpunkt
