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
    {"BadFunctionIsAMessage",
     {"zeros", "--x-min=-3", "--x-max=3", "x^2", "foo("},
     "",
     "",
     "Achtung!!!: eine der Funktionen ist falsch definiert\n",
     1},
    {"NoRangeDoesNothing", {"zeros", "foo("}, "", "", "", 0},
};
INSTANTIATE_TEST_SUITE_P(Zeros, CliOutput, ::testing::ValuesIn(kZerosCases), case_name);

}  // namespace
}  // namespace schnittpunkt::testing
