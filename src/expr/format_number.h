#pragma once

#include <cstddef>
#include <string>

namespace schnittpunkt {

// format_number's text appended to out (no allocation once out has grown to fit).
void append_formatted_number(std::string& out, double value);

// printf's "%.<decimals>f" of a finite value, locale-independent, appended to out.
void append_fixed(std::string& out, double value, int decimals);

// printf's "%.<decimals>f" written at out, for |value| < 2^63 and 1 <= decimals <= 18 only
// (where it needs no general conversion): returns the end of the text, or nullptr without
// writing anything when the value or the decimals are outside that range.
char* write_fixed_exactly(char* out, double value, int decimals);

// Room that write_fixed_exactly may need: sign, 19 integer digits, point, 18 decimals.
constexpr size_t kMaxExactFixedSize = 40;

}  // namespace schnittpunkt
