#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "expr/number_rules.h"

namespace schnittpunkt::detail {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// The quick tests may leave points open that the exact test takes, never the other way round: a
// point they take is one whose product is pow's, as is every point the exact test takes; the
// quick test in doubles takes the same points with Dekker's product or a fused multiply-add.
TEST(Square, QuickTestTakesOnlyWhatTheExactTestTakes) {
    std::mt19937_64 random(2024);
    std::uniform_int_distribution<uint64_t> any_bits;
    std::uniform_real_distribution<double> near(-20.0, 20.0);
    // By the kind of point: of any size (even i) or near.
    int64_t taken[2] = {0, 0};
    int64_t taken_exactly[2] = {0, 0};
    int64_t taken_moderately = 0;
    constexpr int kPoints = 2'000'000;
    for (int i = 0; i < kPoints; ++i) {
        const double x = i % 2 == 0 ? std::bit_cast<double>(any_bits(random)) : near(random);
        const double product = x * x;
        taken_exactly[i % 2] += !square_needs_pow(x, product);
        if (!square_needs_pow(x, product)) {
            ASSERT_EQ(std::bit_cast<uint64_t>(product), std::bit_cast<uint64_t>(std::pow(x, 2.0)))
                << std::hexfloat << x;
        }
        if (square_surely_product_moderate(x, product)) {
            ++taken_moderately;
            ASSERT_FALSE(square_needs_pow(x, product)) << std::hexfloat << x;
        }
        const bool quick = square_surely_product(x, product);
        // The fused multiply-add gives the same exact error as Dekker's product.
        ASSERT_EQ(square_surely_product<true>(x, product), quick) << std::hexfloat << x;
        if (!quick) continue;
        ++taken[i % 2];
        ASSERT_FALSE(square_needs_pow(x, product)) << std::hexfloat << x;
        ASSERT_EQ(std::bit_cast<uint64_t>(product), std::bit_cast<uint64_t>(std::pow(x, 2.0)))
            << std::hexfloat << x;
    }
    // Nearly all that the exact test takes, of a plot's points (its margin there is the exact
    // test's at binary exponent 63) and most of any size: the quick test is worth its place.
    EXPECT_GT(taken[1], taken_exactly[1] * 97 / 100);
    EXPECT_GT(taken[0], taken_exactly[0] * 90 / 100);
    EXPECT_GT(taken_moderately, (taken_exactly[0] + taken_exactly[1]) * 45 / 100);
}

// Near the midpoints between two doubles and at the edges of the range, where the two tests
// part: the exact squares of short significands lie on or next to a midpoint.
TEST(Square, PointsNearMidpointsAndEdgesStayOpen) {
    const double points[] = {1.0,           3.0,          0x1.8p0,
                             0x1.0000001p0, 0x1.000002p0, 0x1.6a09e667f3bcdp0,
                             0x1p-461,      0x1p488,      0x1.fffffffffffffp488,
                             5e-324,        kInfinity,    kNan,
                             0.0,           -0.0};
    for (const double x : points) {
        if (square_surely_product(x, x * x)) {
            EXPECT_FALSE(square_needs_pow(x, x * x)) << std::hexfloat << x;
        }
    }
    for (const double x : {kInfinity, kNan, 0.0, 1.0, 0x1p-600, 0x1p600}) {
        EXPECT_FALSE(square_surely_product(x, x * x)) << std::hexfloat << x;
        EXPECT_FALSE(square_surely_product_moderate(x, x * x)) << std::hexfloat << x;
    }
    // The quick test in a word takes binary exponents from -63 to 63 alone.
    for (const double x : {0x1.8p-64, 0x1.8p64, -0x1.8p64}) {
        EXPECT_FALSE(square_surely_product_moderate(x, x * x)) << std::hexfloat << x;
        EXPECT_FALSE(square_needs_pow(x, x * x)) << std::hexfloat << x;
    }
    for (const double x : {0x1.8p-63, 0x1.8p63, -0x1.8p63}) {
        EXPECT_TRUE(square_surely_product_moderate(x, x * x)) << std::hexfloat << x;
    }
}

}  // namespace
}  // namespace schnittpunkt::detail
