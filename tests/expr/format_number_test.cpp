/*
 * Holds number texts to two references: a table of fixed texts, and what snprintf writes for the
 * same double. format_number is compared with "%.10f" after printf_reference has cut the trailing
 * zeros, append_fixed with "%.*f" uncut, at 1 to 18 decimals. The generators have fixed seeds, so
 * a failing value comes up again on the next run with the same library.
 */
#include "expr/format_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <ostream>
#include <random>
#include <string>

#include "expr/evaluate.h"
#include "printable_text.h"

namespace schnittpunkt {
namespace {

struct FormatCase {
    double value;
    std::string text;

    // NaNs by their bits, since several print alike.
    friend std::ostream& operator<<(std::ostream& out, const FormatCase& c) {
        // The longest text has 24 characters, as in -1.7976931348623157e+308, so 32 bytes hold
        // either form and its terminator.
        char value[32];
        if (std::isnan(c.value)) {
            std::snprintf(value, sizeof value, "NaN %016llx",
                          static_cast<unsigned long long>(std::bit_cast<uint64_t>(c.value)));
        } else {
            // Seventeen significant digits tell any two different finite doubles apart.
            std::snprintf(value, sizeof value, "%.17g", c.value);
        }
        return out << value << " as " << printable_text(c.text);
    }
};

class FormatNumber : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumber, WritesTenDecimalsWithoutTrailingZeros) {
    EXPECT_EQ(format_number(GetParam().value), GetParam().text);
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// Small values round at the tenth decimal: 6e-11 is 0.6 of its unit and goes up to 0.0000000001,
// while -4e-11 is 0.4 of it and goes to zero but keeps its sign. 0.99999999999 carries into the
// whole part. The text of a NaN depends on its bits, so the three here are built from bit
// patterns.
INSTANTIATE_TEST_SUITE_P(
    Texts, FormatNumber,
    testing::Values(FormatCase{0.0, "0"}, FormatCase{-0.0, "-0"}, FormatCase{1e-11, "0"},
                    FormatCase{-1e-11, "-0"}, FormatCase{-4e-11, "-0"},
                    FormatCase{6e-11, "0.0000000001"}, FormatCase{0.5, "0.5"},
                    FormatCase{100.0, "100"}, FormatCase{-0.25, "-0.25"},
                    FormatCase{1.0 / 3.0, "0.3333333333"}, FormatCase{2.0 / 3.0, "0.6666666667"},
                    FormatCase{1e20, "100000000000000000000"}, FormatCase{123456789.0, "123456789"},
                    FormatCase{0.99999999999, "1"}, FormatCase{-9.99999999999, "-10"},
                    FormatCase{1e22, "1" + std::string(22, '0')}, FormatCase{kInf, "1.#INF"},
                    FormatCase{-kInf, "-1.#INF"},
                    FormatCase{std::bit_cast<double>(uint64_t{0x7FF8000000000000}), "1.#QNAN"},
                    FormatCase{std::bit_cast<double>(uint64_t{0xFFF8000000000000}), "-1.#IND"},
                    FormatCase{std::bit_cast<double>(uint64_t{0x7FF0000000000001}), "1.#QNAN"}));

// The C library in the C locale is the reference for the rounding of "%.10f".
std::string printf_reference(double value) {
    char text[400];
    snprintf(text, sizeof text, "%.10f", value);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    // The loop above stops at the point at the latest: 100.0000000000 shrinks to "100." and then
    // to "100", with the zeros of the whole part kept.
    if (s.back() == '.') s.pop_back();
    return s;
}

TEST(FormatNumber, RoundsExactlyAsPrintfDoes) {
    // snprintf takes its decimal point from LC_NUMERIC; under a locale with a comma the reference
    // itself would be wrong.
    ASSERT_EQ(std::string(setlocale(LC_NUMERIC, nullptr)), "C");
    std::mt19937_64 random(20261222);
    std::uniform_real_distribution<double> exponent(-14.0, 20.0);
    for (int i = 0; i < 100000; ++i) {
        const double magnitude = std::pow(10.0, exponent(random));
        const double value = (random() & 1) ? magnitude : -magnitude;
        ASSERT_EQ(format_number(value), printf_reference(value)) << value;
    }
    // Halfway cases of the tenth decimal that binary fractions hit exactly.
    for (int k = -4096; k <= 4096; ++k) {
        const double value = k / 1024.0 / 1048576.0;
        ASSERT_EQ(format_number(value), printf_reference(value)) << value;
    }
}

// The point texts use 10 to 18 decimals; every precision must round as printf does.
TEST(AppendFixed, MatchesPrintfForEveryPrecision) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> exponent(-25.0, 22.0);
    for (int i = 0; i < 200000; ++i) {
        double value = std::pow(10.0, exponent(random));
        if (i % 3 == 0) value = std::bit_cast<double>(random());  // any bit pattern
        if (!std::isfinite(value)) continue;
        const int decimals = 1 + static_cast<int>(random() % 18);
        // The largest finite double has 309 digits before the point; with sign, point, 18 decimals
        // and terminator that makes 330 characters.
        char reference[400];
        snprintf(reference, sizeof reference, "%.*f", decimals, value);
        std::string text;
        append_fixed(text, value, decimals);
        ASSERT_EQ(text, reference) << decimals;
    }
}

}  // namespace
}  // namespace schnittpunkt
