#include "expr/cube_root.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace schnittpunkt {
namespace {

TEST(CubeRoot, ExactCubesGiveTheirRoot) {
    for (int64_t n = -3000; n <= 3000; n += 7) {
        const double cube = static_cast<double>(n * n * n);
        EXPECT_EQ(correctly_rounded_cbrt(cube), static_cast<double>(n)) << n;
    }
    EXPECT_EQ(correctly_rounded_cbrt(0x1p-999), 0x1p-333);
    EXPECT_EQ(correctly_rounded_cbrt(-0x1p96), -0x1p32);
}

struct RootCase {
    double argument;
    double nearest;  // the double nearest the exact root, found with exact rationals
};

// Arguments where an extended-precision Newton step from the library's root still rounds to a
// neighbour of the nearest double, and the ends of the range of doubles.
constexpr RootCase kRoots[] = {
    {520492608008333312.0, 804399.0000000001},
    {1887728161185468.0, 123588.99999999999},
    {-4.5773839172253274e+136, -3.577166155487356e+45},
    {679281309192.5641, 8790.560251204786},
    {3.3548018454518303e-65, 3.225192375344627e-22},
    {-1.8098080426306717e+29, -5656452848.919854},
    {2.4091063097586437e+18, 1340557.1140331968},
    {-4.521201287501327e-21, -1.6535523450084107e-07},
    {5e-324, 1.7031839360032603e-108},
    {1.7976931348623157e+308, 5.643803094122362e+102},
};

TEST(CubeRoot, GivesTheNearestDouble) {
    for (const RootCase& c : kRoots) {
        EXPECT_EQ(correctly_rounded_cbrt(c.argument), c.nearest) << c.argument;
    }
}

TEST(CubeRoot, ZeroInfinityAndNanPassThrough) {
    EXPECT_TRUE(std::signbit(correctly_rounded_cbrt(-0.0)));
    EXPECT_EQ(correctly_rounded_cbrt(-INFINITY), -INFINITY);
    EXPECT_TRUE(std::isnan(correctly_rounded_cbrt(NAN)));
}

}  // namespace
}  // namespace schnittpunkt
