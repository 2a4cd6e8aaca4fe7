#include "cli_case.h"

namespace schnittpunkt::testing {
namespace {

const CliCase kZerosCases[] = {
    {"Intersections",
     {"zeros", "--x-min=-3", "--x-max", "3", "x^2", "2"},
     "",
     "-1.4142135624\t2.0000000001\n1.4142135624\t2.0000000001\n",
     "",
     0},
    {"EmptyF1AndRangeWithDecimalComma",
     {"zeros", "", "x-1", "--x-min=-3,0", "--x-max", "3,0"},
     "",
     "1.0000000000\t-0.0000000000\n",
     "",
     0},
    // The first bisection step lands exactly on the pole at 0.5.
    {"PoleHitExactlyIsNoZero",
     {"zeros", "--width", "1", "--x-min", "0", "--x-max", "1", "(x-0.5)+0/(x-0.5)"},
     "",
     "",
     "",
     0},
    // The window lists the same rows: steep, next to a domain edge, two in one column, touching.
    {"SteepIntersection",
     {"zeros", "--x-min=-20", "--x-max=20", "e^x", "1000"},
     "",
     "6.9077552790\t1000.0000000179\n",
     "",
     0},
    {"ZeroNextToADomainEdge",
     {"zeros", "--x-min=-100", "--x-max=100", "sqrt(x)-0.5"},
     "",
     "0.2500000000\t0.0000000000\n",
     "",
     0},
    {"TwoIntersectionsInOneColumn",
     {"zeros", "--width", "551", "--x-min=-1", "--x-max=1", "x^2", "1e-6"},
     "",
     "-0.0010000000\t0.0000010000\n0.0010000000\t0.0000010000\n",
     "",
     0},
    {"TouchingZero",
     {"zeros", "--x-min=-3", "--x-max=3", "abs(x-1)"},
     "",
     "1.0000000000\t0.0000000000\n",
     "",
     0},
    {"BadFunctionIsAMessage",
     {"zeros", "--x-min=-3", "--x-max=3", "x^2", "foo("},
     "",
     "",
     "Achtung!!!: eine der Funktionen ist falsch definiert\n",
     1},
    // An absent range option reads as the usual view, -10 to 10.
    {"NoRangeReadsTheUsualView",
     {"zeros", "x^2-1"},
     "",
     "-1.0000000000\t0.0000000000\n1.0000000000\t0.0000000000\n",
     "",
     0},

};
INSTANTIATE_TEST_SUITE_P(Zeros, CliOutput, ::testing::ValuesIn(kZerosCases), case_name);

}  // namespace
}  // namespace schnittpunkt::testing
