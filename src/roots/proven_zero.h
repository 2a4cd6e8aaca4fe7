#pragma once

#include <string>

#include "roots/dyadic.h"

namespace schnittpunkt {

// A row of the search: the zero's x text and an enclosure [lo, hi] of the zero, kept for later
// work on it (the areas between graphs start and end there).
struct ProvenZero {
    std::string x_text;
    Dyadic lo;
    Dyadic hi;
};

}  // namespace schnittpunkt
