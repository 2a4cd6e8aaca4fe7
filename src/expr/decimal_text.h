#pragma once

#include <string_view>

namespace schnittpunkt {

// Reads a number the way C's atof does in the C locale, restricted to decimal notation:
// leading white space skipped, then the longest prefix sign? (digits [. digits?] | . digits)
// (e|E sign? digits)?, correctly rounded. No such prefix gives 0; "1e999" gives infinity.
// Hexadecimal, "inf" and "nan" are not numbers here.
double read_decimal(std::string_view text);

// A range input: every decimal comma reads as a point, then read_decimal.
double read_range_text(std::string_view text);

}  // namespace schnittpunkt
