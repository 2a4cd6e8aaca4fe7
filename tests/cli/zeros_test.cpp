#include <algorithm>
#include <string>

#include "cli_case.h"
#include "cli_run.h"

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
    // Zeros a sampling search got wrong or missed, each now listed once and exactly: a double
    // zero, touching zeros (-3pi/2, pi/2, 5pi/2), flat and tiny functions, a cube root, zeros
    // on the range's and the domain's edge at any width, and rounding noise around a fifth-order
    // zero.
    {"DoubleZeroOnce", {"zeros", "x^2-6*x+9"}, "", "3.0000000000\t0.0000000000\n", "", 0},
    {"TouchingZerosExact",
     {"zeros", "sin(x)", "1"},
     "",
     "-4.7123889804\t1.0000000000\n1.5707963268\t1.0000000000\n7.8539816340\t1.0000000000\n",
     "",
     0},
    {"FlatTouchingZero", {"zeros", "1e-10*(x-0.3)^2"}, "", "0.3000000000\t0.0000000000\n", "", 0},
    {"TinyFunctionTwoZeros",
     {"zeros", "--x-min=-1", "--x-max=1", "1e-11*x*(x-0.001)"},
     "",
     "0.0000000000\t-0.0000000000\n0.0010000000\t0.0000000000\n",
     "",
     0},
    {"CubeRoot",
     {"zeros", "--x-min=-1", "--x-max=2", "cbrt(x)"},
     "",
     "0.0000000000\t0.0000000000\n",
     "",
     0},
    {"TouchingNearXMin",
     {"zeros", "--x-min=-0.00001", "--x-max=10", "x^2"},
     "",
     "0.0000000000\t0.0000000000\n",
     "",
     0},
    {"DomainEdgeAtWidthTwo",
     {"zeros", "--x-min=-3", "--x-max=1", "--width", "2", "sqrt(x)*(x-1)"},
     "",
     "0.0000000000\t-0.0000000000\n1.0000000000\t0.0000000000\n",
     "",
     0},
    {"DomainEdgeOnce",
     {"zeros", "--x-min=-1", "--x-max=1", "--width", "2", "sqrt(x)"},
     "",
     "0.0000000000\t0.0000000000\n",
     "",
     0},
    {"EqualFunctionsAreANote",
     {"zeros", "x", "x"},
     "",
     "",
     "Hinweis: f1 und f2 sind gleich von x = -10.0000000000 bis x = 10.0000000000\n",
     0},
    {"NoiseAroundAFifthOrderZero",
     {"zeros", "--x-min=0.99", "--x-max=1.01", "x^5-5*x^4+10*x^3-10*x^2+5*x-1"},
     "",
     "1.0000000000\t0.0000000000\n",
     "",
     0},
    {"ReversedRange",
     {"zeros", "--x-min=3", "--x-max=-3", "x"},
     "",
     "",
     "Achtung!!!: Bereich falsch definiert\n",
     1},
};
INSTANTIATE_TEST_SUITE_P(Zeros, CliOutput, ::testing::ValuesIn(kZerosCases), case_name);

size_t lines(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(ZerosRows, EveryZeroOfAFastSineAtAnyWidth) {
    // sin(180x) has a zero at every multiple of pi/180 in -10..10: 2 * floor(1800/pi) + 1.
    for (const char* width : {"1", "550", "3840"}) {
        const CliResult r = run_cli({"zeros", "--width", width, "sin(180*x)"});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(lines(r.out), 1145u) << width;
    }
}

TEST(ZerosRows, AnUndecidedIntervalMakesTheListIncomplete) {
    const CliResult r = run_cli({"zeros", "--x-min=-1", "--x-max=1", "sin(1/x)"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("Achtung!!!: Liste unvollständig: zwischen x = -0.", 0), 0u) << r.err;
    EXPECT_EQ(lines(r.err), 1u);
    EXPECT_NE(r.out.find("0.3183098862\t"), std::string::npos);  // 1/pi
}

}  // namespace
}  // namespace schnittpunkt::testing
