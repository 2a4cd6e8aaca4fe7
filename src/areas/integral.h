#pragma once

#include <string>
#include <string_view>

#include "areas/areas.h"

namespace schnittpunkt {

struct SignedIntegral {
    AreaRow::Kind kind = AreaRow::Kind::Value;
    // The value in the areas' number format, or the texts of an area that has none.
    std::string text;
    long evaluations = 0;
};

// The integral of d from a to b (a < b, both finite; a > b gives the negative of b to a),
// signed, every printed digit right.
SignedIntegral signed_integral(std::string_view d, double a, double b, const AreaControl& control);

}  // namespace schnittpunkt
