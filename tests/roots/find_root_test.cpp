/*
 * Checks find_root against exact expected outputs: the status, the root left in a, the earlier
 * iterate left in b, the residual and the iteration count. A table of RootCase rows drives one
 * parameterized test, which copies a row into in-out variables, passes null pointers for absent
 * options and compares what comes back. Rows that must not write are compared with their own
 * inputs instead. Separate tests count function calls and cover an absent function, a zero limit
 * and an iterate that lands exactly on a zero.
 */
#include "roots/find_root.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace schnittpunkt {
namespace {

double square_minus_two(double x) {
    return x * x - 2.0;
}
double square_plus_one(double x) {
    return x * x + 1.0;
}
double minus_one(double x) {
    return x - 1.0;
}
// The two values differ only in sign, so a secant through them hits the midpoint and the bracket
// just halves. After 51 halvings of 0..1 its width is 2^-51, about 4.4e-16, which is how far the
// expected root lies below 0.5.
double unit_step(double x) {
    return x < 0.5 ? -1.0 : 1.0;
}

// One call of find_root with each optional parameter either absent or given, and what must
// come back. The expected outputs are checked only when the call is meant to write them.
struct RootCase {
    std::string name;
    double (*f)(double);
    double a;
    double b;
    std::optional<int32_t> max_iterations;
    std::optional<double> f_tolerance;
    std::optional<double> rel_tolerance;
    std::optional<double> abs_tolerance;
    RootStatus status;
    // False means a, b, f_root and the in-out arguments must come back as they went in. RootFailed
    // alone does not decide this: the search limited to two iterations fails yet writes its last
    // iterate.
    bool writes;
    double root = 0.0;
    std::optional<double> previous = {};
    std::optional<double> f_root = {};
    int32_t iterations = 0;
    double rel_used = 0.0;
    double abs_used = 0.0;
};

// Passed as f_tolerance, it makes the residual of 4.4e-16 near sqrt(2) count as converged; the
// same search without it ends in RootLargeResidual.
constexpr double kSearchTolerance = 1.0000000000000002e-13;
constexpr double kEps = 2.220446049250313e-16;
constexpr double kFourEps = 8.881784197001252e-16;
// Marks outputs before the call. No row expects it as a result, so finding it afterwards shows
// that nothing was stored.
constexpr double kUntouched = 12345.0;

const RootCase kRootCases[] = {
    {"SquareWithSearchSettings",
     square_minus_two,
     1,
     2,
     200,
     kSearchTolerance,
     {},
     {},
     RootConverged,
     true,
     1.414213562373095,
     1.4142135623730956,
     -4.440892098500626e-16,
     7,
     kFourEps,
     kEps},
    {"SquareReversedBracket",
     square_minus_two,
     2,
     1,
     200,
     kSearchTolerance,
     {},
     {},
     RootConverged,
     true,
     1.414213562373095,
     1.4142135623730956,
     -4.440892098500626e-16,
     7,
     kFourEps,
     kEps},
    {"SquareAllDefaults",
     square_minus_two,
     1,
     2,
     {},
     {},
     {},
     {},
     RootLargeResidual,
     true,
     1.414213562373095,
     1.4142135623730956,
     -4.440892098500626e-16,
     7,
     kFourEps,
     kEps},
    {"SquareLimitTwo",
     square_minus_two,
     1,
     2,
     2,
     {},
     {},
     {},
     RootFailed,
     true,
     1.414071510957324,
     {},
     {},
     3},
    {"SquareRelativeZeroOnly",
     square_minus_two,
     1,
     2,
     {},
     {},
     0.0,
     {},
     RootLargeResidual,
     true,
     1.4142135623730951,
     {},
     {},
     7,
     0.0,
     kEps},
    {"NegativeRelativeTolerance", square_minus_two, 1, 2, 200, {}, -1.0, 0.0, RootFailed, false},
    {"NaNAbsoluteTolerance", square_minus_two, 1, 2, 200, {}, {}, std::nan(""), RootFailed, false},
    {"FirstSecantStepExact", minus_one, 0, 3, 300, {}, {}, {}, RootConverged, true, 1, 0, 0, 1},
    {"NoSignChange", square_plus_one, -1, 1, {}, {}, {}, {}, RootNoSignChange, false},
    {"RootAtEndpoint", minus_one, 1, 3, {}, {}, {}, {}, RootAtEndpoint, false},
    {"LimitZero", minus_one, 0, 3, 0, {}, {}, {}, RootFailed, false},
    {"LimitZeroWithoutSignChange", square_plus_one, -1, 1, 0, {}, {}, {}, RootNoSignChange, false},
    {"StepOnlyBisects",
     unit_step,
     0,
     1,
     300,
     {},
     {},
     {},
     RootLargeResidual,
     true,
     0.49999999999999956,
     {},
     -1.0,
     51},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RootCase; failures then print the case name instead of raw bytes.
void PrintTo(const RootCase& c, std::ostream* os) {
    *os << c.name;
}

class FindRoot : public testing::TestWithParam<RootCase> {};

TEST_P(FindRoot, FollowsZeroin) {
    const RootCase& c = GetParam();
    double a = c.a;
    double b = c.b;
    double f_root = kUntouched;
    // The same variable carries the limit in and the count out. With no limit a null pointer is
    // passed, so find_root never sees the -7.
    int32_t iterations = c.max_iterations.value_or(-7);
    double rel = c.rel_tolerance.value_or(kUntouched);
    double abs = c.abs_tolerance.value_or(kUntouched);
    const RootStatus status =
        find_root(c.f, a, b, f_root, c.max_iterations ? &iterations : nullptr, c.f_tolerance,
                  c.rel_tolerance ? &rel : nullptr, c.abs_tolerance ? &abs : nullptr);
    // A wrong status ends the test here, since the outputs expected below belong to that status.
    ASSERT_EQ(status, c.status);
    if (!c.writes) {
        EXPECT_EQ(a, c.a);
        EXPECT_EQ(b, c.b);
        EXPECT_EQ(f_root, kUntouched);
        EXPECT_EQ(iterations, c.max_iterations.value_or(-7));
        EXPECT_EQ(rel, c.rel_tolerance.value_or(kUntouched));
        // NaN compares unequal to itself, so even an untouched NaN would fail EXPECT_EQ.
        if (c.abs_tolerance && !std::isnan(*c.abs_tolerance)) {
            EXPECT_EQ(abs, *c.abs_tolerance);
        }
        return;
    }
    EXPECT_EQ(a, c.root);
    if (c.previous) {
        EXPECT_EQ(b, *c.previous);
    }
    if (c.f_root) {
        EXPECT_EQ(f_root, *c.f_root);
    }
    if (c.max_iterations) {
        EXPECT_EQ(iterations, c.iterations);
    }
    if (c.rel_tolerance) {
        EXPECT_EQ(rel, c.rel_used);
    }
    if (c.abs_tolerance) {
        EXPECT_EQ(abs, c.abs_used);
    }
}

// The Table prefix yields names such as Table/FindRoot.FollowsZeroin/LimitZero, which keeps this
// fixture apart from the plain TESTs below that share the suite name.
INSTANTIATE_TEST_SUITE_P(Table, FindRoot, testing::ValuesIn(kRootCases),
                         [](const auto& info) { return info.param.name; });

TEST(FindRoot, CountsIterationsWhenOnlyTheLimitIsAsked) {
    // Default tolerances, the limit given: the count comes back, defaults unchanged.
    double a = 1;
    double b = 2;
    double f_root = 0;
    int32_t iterations = 300;
    EXPECT_EQ(find_root(square_minus_two, a, b, f_root, &iterations), RootLargeResidual);
    EXPECT_EQ(iterations, 7);
    EXPECT_EQ(a, 1.414213562373095);
}

TEST(FindRoot, AbsentFunctionFailsWithoutCalls) {
    double a = 0;
    double b = 3;
    double f_root = kUntouched;
    EXPECT_EQ(find_root(RealFunction{}, a, b, f_root), RootFailed);
    EXPECT_EQ(f_root, kUntouched);
}

TEST(FindRoot, LimitZeroEvaluatesOnlyTheEnds) {
    int calls = 0;
    auto counted = [&calls](double x) {
        ++calls;
        return x - 1.0;
    };
    double a = 0;
    double b = 3;
    double f_root = 0;
    int32_t limit = 0;
    // f(0) = -1 and f(3) = 2 differ in sign, so the call gets past the sign check and fails on the
    // limit.
    EXPECT_EQ(find_root(counted, a, b, f_root, &limit), RootFailed);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(limit, 0);
}

TEST(FindRoot, LimitStopsWithLimitPlusOneCalls) {
    int calls = 0;
    auto counted = [&calls](double x) {
        ++calls;
        return x * x - 2.0;
    };
    double a = 1;
    double b = 2;
    double f_root = 0;
    int32_t limit = 2;
    EXPECT_EQ(find_root(counted, a, b, f_root, &limit), RootFailed);
    EXPECT_EQ(limit, 3);
    // Two calls for the ends and one per iteration; a limit of 2 ends the search in the third,
    // which is why 3 comes back.
    EXPECT_EQ(calls, 2 + 3);
    EXPECT_EQ(f_root, a * a - 2.0);  // the last, untested iterate
}

TEST(FindRoot, UndefinedPointReadAsZeroCountsAsConverged) {
    // A jump from -1 to 1 that reads 0 at 1.5, as an undefined point does through value_at:
    // the first bisection step lands there.
    auto jump_with_hole = [](double x) { return x == 1.5 ? 0.0 : (x < 1.5 ? -1.0 : 1.0); };
    double a = 0;
    double b = 3;
    double f_root = 1;
    int32_t limit = 200;
    EXPECT_EQ(find_root(jump_with_hole, a, b, f_root, &limit), RootConverged);
    EXPECT_EQ(a, 1.5);
    EXPECT_EQ(f_root, 0.0);
    EXPECT_EQ(limit, 1);
}

}  // namespace
}  // namespace schnittpunkt
