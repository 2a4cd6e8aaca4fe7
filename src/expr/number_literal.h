#pragma once

#include <optional>
#include <string_view>

namespace schnittpunkt {

// A run of decimal digits as its exact value rounded to the nearest double (so a run never
// wraps: twenty nines are 1e20, and a run too long for a double is +infinity).
double read_digit_run(std::string_view digits);

// The hexadecimal digits after "$" in 64-bit two's complement ("ffffffffffffffff" is -1).
// More than 16 significant digits have no such reading: nothing is returned.
std::optional<double> read_hex_digits(std::string_view digits);

// integer "." fraction, read as atof reads it (correctly rounded), with the three pieces
// taken from separate tokens.
double read_decimal_fraction(std::string_view integer, std::string_view point,
                             std::string_view fraction);

}  // namespace schnittpunkt
