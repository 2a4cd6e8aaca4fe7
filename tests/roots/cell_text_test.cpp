/*
 * Checks that cell_text gives the same characters as printf's %.10f, first against literal strings
 * and then against snprintf itself.
 */
#include "roots/cell_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <limits>

namespace schnittpunkt {
namespace {

TEST(CellText, WritesTenDecimalsAndKeepsTheSign) {
    EXPECT_EQ(cell_text(1.4142135623730951), "1.4142135624");
    EXPECT_EQ(cell_text(2.0), "2.0000000000");
    EXPECT_EQ(cell_text(-0.0), "-0.0000000000");
    // The value rounds to zero, yet the minus sign stays.
    EXPECT_EQ(cell_text(-1e-17), "-0.0000000000");
    EXPECT_EQ(cell_text(1e-17), "0.0000000000");
}

TEST(CellText, RoundsAsPrintfDoes) {
    // Ties and near-ties of the binary value, huge values and the non-finite ones.
    const double values[] = {0.00000000005,
                             0.00000000015,
                             0.00000000025,
                             2.00000000005,
                             -1.00000000005,
                             1e22,
                             1.7976931348623157e308,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             4.9406564584124654e-324};
    // snprintf takes its decimal point from the locale, so the expected texts hold a point only
    // under "C". The null argument queries the locale without changing it.
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    for (double v : values) {
        // The largest double needs 309 digits, a point and ten decimals: 320 characters plus the
        // terminator.
        char expected[400];
        std::snprintf(expected, sizeof expected, "%.10f", v);
        EXPECT_EQ(cell_text(v), expected);
    }
}

}  // namespace
}  // namespace schnittpunkt
