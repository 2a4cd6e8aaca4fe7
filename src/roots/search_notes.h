#pragma once

#include <string>

#include "roots/dyadic.h"

namespace schnittpunkt {

// "f1 und f2 sind gleich von x = A bis x = B" (or "f1 ist 0 ..." for one function), A and B
// rounded to nearest.
std::string zero_interval_note(const Dyadic& lo, const Dyadic& hi, bool two_functions);

// "Liste unvollständig: zwischen x = A und x = B nicht alle Nullstellen bestimmt", A rounded
// down and B up, in Windows-1252 bytes.
std::string incomplete_note(const Dyadic& lo, const Dyadic& hi);

}  // namespace schnittpunkt
