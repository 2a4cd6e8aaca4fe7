#include "cli_case.h"

namespace schnittpunkt::testing {
namespace {

// Closed forms: x^3-3x has its extrema at -1 and 1 and turns at 0; |3x-1| has its minimum at
// 1/3; exp(-x^2) turns at +-1/sqrt(2); the tangent to x^2 at 1 is y = 2x - 1.
const CliCase kAnalysisCases[] = {
    {"CubicPoints",
     {"extrema", "x^3-3*x"},
     "",
     "-1.0000000000\t2.0000000000\tHochpunkt\n0.0000000000\t0.0000000000\tWendepunkt\n"
     "1.0000000000\t-2.0000000000\tTiefpunkt\n",
     "",
     0},
    {"TwoFunctionsNamed",
     {"extrema", "x^4", "abs(3*x-1)"},
     "",
     "0.0000000000\t0.0000000000\tTiefpunkt f1\n0.3333333333\t0.0000000001\tTiefpunkt f2\n",
     "",
     0},
    {"BellCurve",
     {"extrema", "exp(-x^2)"},
     "",
     "-0.7071067812\t0.6065306597\tWendepunkt\n0.0000000000\t1.0000000000\tHochpunkt\n"
     "0.7071067812\t0.6065306597\tWendepunkt\n",
     "",
     0},
    // Range ends and domain edges are never points; a plateau and steps give nothing.
    {"DomainEdgesNotListed",
     {"extrema", "--x-min=-2", "--x-max=2", "sqrt(1-x^2)"},
     "",
     "0.0000000000\t1.0000000000\tHochpunkt\n",
     "",
     0},
    {"StepsGiveNothing", {"extrema", "floor(x)"}, "", "", "", 0},
    {"SaddleOnce", {"extrema", "x^3"}, "", "0.0000000000\t0.0000000000\tSattelpunkt\n", "", 0},
    {"ExtremaReversedRange",
     {"extrema", "--x-min=3", "--x-max=1", "x^2"},
     "",
     "",
     "Achtung!!!: Bereich falsch definiert\n",
     1},
    {"TangentOfParabola", {"tangent", "1", "x^2"}, "", "2\t-1\n", "", 0},
    {"TangentAtAHochpunkt", {"tangent", "--", "-1", "x^3-3*x"}, "", "0\t2\n", "", 0},
    {"VerticalTangent",
     {"tangent", "0", "cbrt(x)"},
     "",
     "",
     "Achtung!!!: Die Tangente ist senkrecht bei x = 0.0000000000\n",
     1},
};
INSTANTIATE_TEST_SUITE_P(Analysis, CliOutput, ::testing::ValuesIn(kAnalysisCases), case_name);

}  // namespace
}  // namespace schnittpunkt::testing
