#pragma once

#include <string>

namespace schnittpunkt {

// format_number's text appended to out (no allocation once out has grown to fit).
void append_formatted_number(std::string& out, double value);

// printf's "%.<decimals>f" of a finite value, locale-independent, appended to out.
void append_fixed(std::string& out, double value, int decimals);

}  // namespace schnittpunkt
