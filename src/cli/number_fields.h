#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cli/output_buffer.h"

namespace schnittpunkt {

// Reads a number as C's strtod does in the C locale (decimal, hexadecimal floating point, inf,
// nan), whatever the process locale; a decimal comma reads as a point, as in the range inputs.
// False unless strtod reads the whole text. `scratch` holds the NUL-terminated copy strtod needs.
bool read_c_double(std::string_view text, std::string& scratch, double& value);

// A strict decimal integer in [min, max]; false when the text is anything else.
bool read_int32(std::string_view text, int32_t min, int32_t max, int32_t& value);

void append_int(OutputBuffer& out, int32_t value);

// The IEEE-754 bits of the value as 16 lower-case hex digits.
void append_bits(OutputBuffer& out, double value);

}  // namespace schnittpunkt
