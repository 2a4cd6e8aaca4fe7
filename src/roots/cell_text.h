#pragma once

#include <string>

namespace schnittpunkt {

// A number as printf's "%.10f" writes it in the C locale: ten decimals, trailing zeros kept,
// the sign kept also for a value that rounds to zero ("-0.0000000000").
std::string cell_text(double value);

}  // namespace schnittpunkt
