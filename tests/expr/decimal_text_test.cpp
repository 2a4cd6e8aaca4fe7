/*
 * Checks how text becomes a double: read_decimal takes the longest numeric prefix and ignores the
 * rest, while read_range_text also accepts a comma as the decimal point. The table drives one
 * shared test body; the last test calls read_range_text directly.
 */
#include "expr/decimal_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "printable_text.h"

namespace schnittpunkt {
namespace {

struct DecimalCase {
    std::string text;
    double expected;

    // Some texts hold tabs and line breaks, so they pass through printable_text before they reach
    // the test output.
    friend std::ostream& operator<<(std::ostream& out, const DecimalCase& c) {
        return out << printable_text(c.text);
    }
};

class ReadDecimal : public testing::TestWithParam<DecimalCase> {};

TEST_P(ReadDecimal, ReadsTheLongestDecimalPrefix) {
    const double value = read_decimal(GetParam().text);
    EXPECT_EQ(value, GetParam().expected) << GetParam().text;
    // -0.0 == 0.0 holds, so without the sign bit "-0" read as 0.0 would pass.
    EXPECT_EQ(std::signbit(value), std::signbit(GetParam().expected)) << GetParam().text;
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// An exponent without digits is dropped: "2e+" reads as 2. "0x10" stops after its first 0, and
// "inf" and "nan" give 0 like other text without digits.
INSTANTIATE_TEST_SUITE_P(
    AtofSemantics, ReadDecimal,
    testing::Values(DecimalCase{"1.5", 1.5}, DecimalCase{" +5", 5.0},
                    DecimalCase{"\t\n-2.5x", -2.5}, DecimalCase{"2e", 2.0}, DecimalCase{"2e+", 2.0},
                    DecimalCase{"1e3", 1000.0}, DecimalCase{"1E-2", 0.01}, DecimalCase{".5", 0.5},
                    DecimalCase{"5.", 5.0}, DecimalCase{".", 0.0}, DecimalCase{"-", 0.0},
                    DecimalCase{"", 0.0}, DecimalCase{"abc", 0.0}, DecimalCase{"1,5", 1.0},
                    DecimalCase{"-0", -0.0}, DecimalCase{"0x10", 0.0}, DecimalCase{"inf", 0.0},
                    DecimalCase{"nan", 0.0}, DecimalCase{"1e999", kInf},
                    DecimalCase{"-1e999", -kInf}, DecimalCase{"1e-999", 0.0},
                    DecimalCase{"4e-320", 4e-320}, DecimalCase{"0.1", 0.1},
                    DecimalCase{"-1.4142135624", -1.4142135624},
                    DecimalCase{"12345678901234567890123", 12345678901234567890123.0}));

TEST(ReadRangeText, AcceptsTheDecimalComma) {
    EXPECT_EQ(read_range_text("1,5"), 1.5);
    EXPECT_EQ(read_range_text("-0,25"), -0.25);
    EXPECT_EQ(read_range_text("10"), 10.0);
    EXPECT_EQ(read_range_text(""), 0.0);
}

}  // namespace
}  // namespace schnittpunkt
