// The search lists every zero in view of an ordinary function, once and in scan order, and
// never a pole or a jump. Every expectation is a closed form, computed without the search.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "expr/decimal_text.h"
#include "fake_result_list.h"
#include "functions/evaluate_at.h"
#include "roots/difference.h"
#include "roots/intersections.h"
#include "roots/zero_scan.h"

namespace schnittpunkt {
namespace {

constexpr double kPi = std::numbers::pi;
// The ten printed decimals of a simple zero are right.
constexpr double kSimple = 1e-10;
// A touching zero lies where the difference is below the tolerance: |x - x0| < sqrt(1e-13).
constexpr double kTouching = 3.2e-7;

struct ZeroCase {
    std::string name;
    std::string f;
    RangeTexts range;
    int32_t width;
    std::vector<double> zeros;
    double within = kSimple;
};

void PrintTo(const ZeroCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<double> multiples(double step, int from, int to) {
    std::vector<double> v;
    for (int k = from; k <= to; ++k) v.push_back(k * step);
    return v;
}

const ZeroCase kEveryZero[] = {
    {"Steep", "e^x-1000", {"-20", "20", "", ""}, 550, {std::log(1000.0)}},
    {"SteepZoomedIn", "e^x-1000", {"6.9077", "6.9078", "", ""}, 550, {std::log(1000.0)}},
    // Beyond 1e8 the doubles are 1.5e-8 apart, so the listed x is the double at the zero (within
    // one spacing) rather than ten right decimals; x must be written in exactly to get there.
    {"FarOut", "x-123456789.123", {"123456789", "123456790", "", ""}, 550, {123456789.123}, 1.5e-8},
    {"SteepFarOut",
     "1e6*(x-123456789.123)",
     {"123456789", "123456790", "", ""},
     550,
     {123456789.123},
     1.5e-8},
    {"FastOscillation", "sin(10*x)", {"-10", "10", "", ""}, 550, multiples(kPi / 10, -31, 31)},
    {"FastOscillationWide", "sin(10*x)", {"-10", "10", "", ""}, 3840, multiples(kPi / 10, -31, 31)},
    {"NextToADomainEdge", "sqrt(x)-0.5", {"-100", "100", "", ""}, 550, {0.25}},
    {"OnTheDomainEdge", "sqrt(x)", {"-1", "1", "", ""}, 551, {0.0}},
    {"OnXMax", "x^2-9", {"0", "3", "", ""}, 550, {3.0}},
    {"OnXMin", "x+2", {"-2", "2", "", ""}, 550, {-2.0}},
    {"OnXMinDescending", "x^2-9", {"3", "0", "", ""}, 550, {3.0}},
    {"TwoInOneColumn", "x^2-1e-6", {"-1", "1", "", ""}, 551, {-0.001, 0.001}},
    {"TwoWithinAProbeOffsetOfAColumnEnd",
     "x^2-1e-10",
     {"-0.99997", "1.00003", "", ""},
     550,
     {-1e-5, 1e-5}},
    {"OnColumnEndsNextToNarrowedColumns", "sqrt(1-x^2)", {"-2", "2", "", ""}, 1920, {-1.0, 1.0}},
    {"OneColumn", "x*(x-1)", {"0", "1", "", ""}, 1, {0.0, 1.0}},
    {"ZeroEndHidesNoSignChange", "x*(x-0.001)", {"-1", "1", "", ""}, 550, {0.0, 0.001}},
    {"TouchingSquare", "x^2", {"-3", "3", "", ""}, 550, {0.0}, kTouching},
    {"TouchingShiftedSquare", "(x-1)^2", {"-3", "3", "", ""}, 550, {1.0}, kTouching},
    // Computed in doubles, x^2-2*x+1 is exactly 0 for about |x - 1| < 1.4e-8.
    {"TouchingExpandedSquare", "x^2-2*x+1", {"-3", "3", "", ""}, 551, {1.0}, 1.5e-8},
    {"TouchingSineSquared",
     "sin(x)^2",
     {"-10", "10", "", ""},
     550,
     multiples(kPi, -3, 3),
     kTouching},
    {"TouchingCorner", "abs(x-1)", {"-3", "3", "", ""}, 551, {1.0}},
    {"TouchingWithinAProbeOffsetOfAColumnEnd",
     "x^2",
     {"-0.999999", "1.000001", "", ""},
     550,
     {0.0},
     kTouching},
    // The zeros of tan are listed, its poles are not.
    {"TangentZerosOnly", "tan(x)", {"-10", "10", "", ""}, 550, multiples(kPi, -3, 3)},
    {"Pole", "1/x", {"-1", "1", "", ""}, 550, {}},
    {"PoleInsideAColumn", "1/x", {"-1", "1", "", ""}, 551, {}},
    {"PoleNextToXMin", "1/x", {"-1e-30", "1", "", ""}, 550, {}},
    {"EvenPole", "1/(x-0.5)^2", {"-3", "3", "", ""}, 550, {}},
    {"TangentPole", "tan(x)", {"1", "2", "", ""}, 550, {}},
    {"EssentialSingularity", "e^(1/x)-1", {"-1", "1", "", ""}, 550, {}},
    {"EssentialSingularityInsideAColumn", "e^(1/x)-1", {"-1", "1", "", ""}, 551, {}},
    {"Jump", "(x>0)-0.5", {"-1", "1", "", ""}, 550, {}},
    {"SmallJump", "(x>0)-1e-10", {"-1", "1", "", ""}, 550, {}},
    {"SmallJumpInsideAColumn", "(x>0)-1e-10", {"-1", "1", "", ""}, 551, {}},
    {"CrossingAtAPointWithoutValue", "(x-0.5)+0/(x-0.5)", {"0", "1", "", ""}, 550, {}},
    {"EqualEnds", "x-1", {"1", "1", "", ""}, 550, {}},
};

class CompleteSearch : public testing::TestWithParam<ZeroCase> {};

TEST_P(CompleteSearch, ListsEveryZeroOnceInScanOrder) {
    const ZeroCase& c = GetParam();
    FakeResultList results;
    RecordingSink sink;
    ASSERT_TRUE(find_intersections(c.f, "", c.range, c.width, results, sink));
    std::vector<double> listed;
    for (const Row& row : results.rows) listed.push_back(read_decimal(row[0]));
    ASSERT_EQ(listed.size(), c.zeros.size()) << testing::PrintToString(results.rows);
    for (std::size_t i = 0; i < listed.size(); ++i) {
        // The printed x is rounded to ten decimals.
        EXPECT_NEAR(listed[i], c.zeros[i], c.within + 5e-11) << "row " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CompleteSearch, testing::ValuesIn(kEveryZero),
                         [](const auto& info) { return info.param.name; });

class ZeroCount : public ZeroSink {
  public:
    void add_zero(double) override { ++count; }
    int count = 0;
};

int zeros_listed(const char* f, const PlotRange& range, int32_t columns, ScanOptions options) {
    CompiledFunction function("x", f);
    Difference difference(function);
    ZeroCount zeros;
    scan_for_zeros(difference, range, columns, zeros, options);
    return zeros.count;
}

TEST(TurningPoints, AddNoRowsOnRoundingNoise) {
    const char* expanded_fifth_power = "x^5-5*x^4+10*x^3-10*x^2+5*x-1";
    const PlotRange around_one{.x_min = 0.99, .x_max = 1.01};
    for (const int32_t columns : {550, 551, 1920}) {
        const int with_turns = zeros_listed(expanded_fifth_power, around_one, columns, {});
        const int without =
            zeros_listed(expanded_fifth_power, around_one, columns, {.turning_points = false});
        EXPECT_LE(with_turns, without) << columns << " columns";
    }
}

TEST(TurningPoints, TouchingZeroHasAValueBelowTheTolerance) {
    // (x-1)^2+1e-12 comes near the axis but stays above the tolerance: no zero.
    EXPECT_EQ(zeros_listed("(x-1)^2+1e-12", {.x_min = -3, .x_max = 3}, 550, {}), 0);
    EXPECT_EQ(zeros_listed("x^2+1", {.x_min = -3, .x_max = 3}, 551, {}), 0);
}

}  // namespace
}  // namespace schnittpunkt
