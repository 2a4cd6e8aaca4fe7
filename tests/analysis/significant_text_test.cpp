/*
 * Checks how numbers are written with ten significant digits, first for exact values and then for
 * balls, where a text is given only if the whole ball agrees on it. A last test repeats the first
 * kind under a German locale.
 */
#include "analysis/significant_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace schnittpunkt {
namespace {

struct TextCase {
    double value;
    const char* text;
};

std::string text_of(double v) {
    arf_t a;
    arf_init(a);
    arf_set_d(a, v);
    std::string text = significant_text(a);
    arf_clear(a);
    return text;
}

// Rounding comes before the choice of form: 999999999999999 rounds to 1e15 at ten digits and is
// therefore scientific, and 9.99999999996 becomes 10 with its trailing zeros dropped.
TEST(SignificantText, TenDigitsFixedInsideItsRangeAndScientificOutside) {
    const TextCase cases[] = {
        {0.0, "0"},
        {2.0, "2"},
        {-1.0, "-1"},
        {4.5, "4.5"},
        {1.0 / 3.0, "0.3333333333"},
        {-2.0 / 3.0, "-0.6666666667"},
        {3.141592653589793, "3.141592654"},
        {9.99999999996, "10"},
        {1e-5, "0.00001"},
        {0.000123456789012, "0.000123456789"},
        {9.9e-6, "9.9e-06"},
        {1.5e-7, "1.5e-07"},
        {123456789012345.0, "123456789000000"},
        {999999999999999.0, "1e+15"},
        {1e15, "1e+15"},
        {-2.5e20, "-2.5e+20"},
        {1.068647458e+13, "10686474580000"},
        {6.02214076e23, "6.02214076e+23"},
        {1e-300, "1e-300"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(text_of(c.value), c.text) << c.value;
}

TEST(SignificantText, CertainOnlyWhereTheWholeBallGivesOneText) {
    arb_t ball;
    arb_init(ball);
    arb_set_d(ball, 2.0);
    // Near 2 the tenth digit steps by 1e-9, so a radius of 4e-10 stays below the half step of
    // 5e-10 and the text is certain.
    mag_set_d(arb_radref(ball), 4e-10);
    EXPECT_EQ(certain_significant_text(ball), "2");
    // 2.0000000005 is where the ten-digit text turns
    arb_set_d(ball, 2.0000000005);
    mag_set_d(arb_radref(ball), 1e-15);
    EXPECT_EQ(certain_significant_text(ball), std::nullopt);
    arb_zero(ball);
    EXPECT_EQ(certain_significant_text(ball), "0");
    // However small, this ball holds nonzero numbers of both signs, whose texts differ from "0".
    mag_set_d(arb_radref(ball), 1e-30);
    EXPECT_EQ(certain_significant_text(ball), std::nullopt);
    arb_indeterminate(ball);
    EXPECT_EQ(certain_significant_text(ball), std::nullopt);
    arb_clear(ball);
}

// A German locale writes a decimal comma; the texts keep their point.
TEST(SignificantText, GermanLocaleChangesNoText) {
    // Copied into a string, because a later setlocale call may overwrite the storage behind the
    // returned pointer.
    const std::string before = setlocale(LC_ALL, nullptr);
    if (setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    const std::string third = text_of(1.0 / 3.0);
    const std::string small = text_of(-1.5e-7);
    // The locale belongs to the whole process, so it is put back before the checks; both texts
    // were made while the German one was active.
    setlocale(LC_ALL, before.c_str());
    EXPECT_EQ(third, "0.3333333333");
    EXPECT_EQ(small, "-1.5e-07");
}

}  // namespace
}  // namespace schnittpunkt
