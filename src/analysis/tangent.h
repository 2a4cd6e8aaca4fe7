#pragma once

#include <string>
#include <string_view>

#include "analysis/curve_points.h"

namespace schnittpunkt {

// Enclosure evaluations for one tangent.
inline constexpr long kTangentBudget = 10000;

struct Tangent {
    enum class Kind {
        Line,      // y = m*x + b
        Vertical,  // f' grows without bound to one sign on both sides
        None,      // no tangent: a kink, a pole, a jump, no value, or a domain edge
    };
    Kind kind = Kind::None;
    std::string slope;      // m's text, in the number format of the analysis
    std::string intercept;  // b's text
    std::string line;       // "m*x+b", as it can be typed into f2
    // Windows-1252 bytes: "Die Tangente ist senkrecht bei x = X" for a vertical tangent.
    std::string message;
};

// The tangent to f at the point enclosed in [lo, hi] (lo = hi for a point given exactly),
// whose x text is x_text. `zero_of`, when given, has in [lo, hi] the point as its one zero,
// with opposite signs at the ends: the enclosure is halved by it while m and b are not yet
// certain. m or b reads "0" where its enclosure still holds 0 at the highest precision.
Tangent tangent_at(const EnclosureFunction& f, const Dyadic& lo, const Dyadic& hi,
                   std::string_view x_text, const EnclosureFunction* zero_of = nullptr);

// The tangent at a point of the analysis: narrowed as a zero of f' (or of f'' for a
// Wendepunkt), so that at a Hochpunkt m is exactly "0".
Tangent tangent_at_point(const EnclosureFunction& f, const CurvePoint& point);

// "m*x+b" from the texts: "+-" written "-", b = "0" dropped, m = "0" gives b alone.
std::string tangent_line_text(std::string_view slope, std::string_view intercept);

}  // namespace schnittpunkt
