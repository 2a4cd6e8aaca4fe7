/*
 * Compares the rows and notes of proven_search, as texts and in order, with zeros known in closed
 * form. One parameterized test runs three tables: inputs that are hard for sampling, limits of
 * precision, and edges, poles, jumps and kinks. Each ZeroCase supplies the function, the range and
 * the exact expected texts, and small helpers reduce a result to such texts. An extra row or an
 * unexpected note fails a case just as a missing one does.
 */
#include "roots/proven_search.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "enclosure/enclosure_arithmetic.h"
#include "enclosure/enclosure_elementary.h"
#include "enclosure/enclosure_kinks.h"
#include "enclosure/enclosure_steps.h"

namespace schnittpunkt {
namespace {

using Texts = std::vector<std::string>;

// The function d is searched from x_min to x_max, with rows expected in increasing x. Where notes
// is left out, none may come back, so such a case also claims that the search reported nothing
// left open.
struct ZeroCase {
    const char* name;
    EnclosureFunction d;
    double x_min;
    double x_max;
    Texts rows;
    Texts notes = {};
};

void PrintTo(const ZeroCase& c, std::ostream* os) {
    *os << c.name << " over " << c.x_min << ".." << c.x_max;
}

// Drops the bounds lo and hi of each zero; two zeros that print alike stay as two equal texts.
Texts row_texts(const ProvenSearchResult& r) {
    Texts out;
    for (const ProvenZero& z : r.rows) out.push_back(z.x_text);
    return out;
}

Texts note_texts(const ProvenSearchResult& r) {
    Texts out;
    for (const SearchNote& n : r.notes) out.push_back(n.text);
    return out;
}

Enclosure square(const Enclosure& x) {
    return x ^ 2.0;
}

class ClosedFormZeros : public testing::TestWithParam<ZeroCase> {};

TEST_P(ClosedFormZeros, ListsExactlyTheZeros) {
    const ZeroCase& c = GetParam();
    // The control is left at its defaults, so notes about a zero stretch use the one-function
    // wording "f1 ist 0".
    const ProvenSearchResult r = proven_search(c.d, c.x_min, c.x_max, {});
    EXPECT_EQ(row_texts(r), c.rows);
    EXPECT_EQ(note_texts(r), c.notes);
}

// Zeros written out from their closed forms (pi/2 + 2k*pi, sqrt(2e17), ...), to ten decimals.
// First the inputs a sampling column search gets wrong.
const ZeroCase kColumnSearchFaults[] = {
    {"square_with_double_zero",
     [](const Enclosure& x) { return square(x) - 6.0 * x + 9.0; },
     -10,
     10,
     {"3.0000000000"}},
    {"sine_touches_one",
     [](const Enclosure& x) { return sin(x) - 1.0; },
     -10,
     10,
     {"-4.7123889804", "1.5707963268", "7.8539816340"}},
    {"flat_square",
     [](const Enclosure& x) { return 1e-10 * square(x - 0.3); },
     -10,
     10,
     {"0.3000000000"}},
    {"flat_parabola",
     [](const Enclosure& x) { return 1e-11 * x * (x - 0.001); },
     -1,
     1,
     {"0.0000000000", "0.0010000000"}},
    {"cube_root", [](const Enclosure& x) { return cbrt(x); }, -1, 2, {"0.0000000000"}},
    {"square_near_the_end",
     [](const Enclosure& x) { return square(x); },
     -0.00001,
     10,
     {"0.0000000000"}},
    {"root_times_line",
     [](const Enclosure& x) { return sqrt(x) * (x - 1.0); },
     -3,
     1,
     {"0.0000000000", "1.0000000000"}},
    {"root_at_its_edge", [](const Enclosure& x) { return sqrt(x); }, -1, 1, {"0.0000000000"}},
    {"same_function_twice",
     [](const Enclosure& x) { return x - x; },
     -10,
     10,
     {},
     {"f1 ist 0 von x = -10.0000000000 bis x = 10.0000000000"}},
    {"expanded_fifth_power_noise",
     [](const Enclosure& x) {
         // This is (x - 1)^5 multiplied out. At x = 0.999 the value is -1e-15 while single terms
         // are near 10, so almost everything cancels and plain double arithmetic can lose the
         // sign.
         return (x ^ 5.0) - 5.0 * (x ^ 4.0) + 10.0 * (x ^ 3.0) - 10.0 * square(x) + 5.0 * x - 1.0;
     },
     0.99,
     1.01,
     {"1.0000000000"}},
};
// Yields names such as ColumnSearchFaults/ClosedFormZeros.ListsExactlyTheZeros/cube_root. Names
// must be unique within a table and keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(ColumnSearchFaults, ClosedFormZeros,
                         testing::ValuesIn(kColumnSearchFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// Telling zeros apart and printing them are different limits. The zeros 1e-12 and 2e-12 print the
// same text yet stay two rows, while x^3 - 1e-40*x has zeros at 0 and at plus and minus 1e-20 that
// come back as one row. 2e10*x - 1 is zero at 5e-11, halfway between two ten-decimal values, and
// prints as 0. A zero at -1e-11 keeps its minus sign after rounding. x^2 + 1e-40 never reaches 0
// and must give no row, so a tiny value is not enough.
const ZeroCase kLimitsOfPrecision[] = {
    {"beyond_a_hundred_million",
     [](const Enclosure& x) { return square(x) - 2e17; },
     4e8,
     5e8,
     {"447213595.4999579393"}},
    {"two_zeros_a_billionth_apart",
     [](const Enclosure& x) { return (x - 1.0) * (x - (1.0 + 1e-9)); },
     0,
     2,
     {"1.0000000000", "1.0000000010"}},
    {"zero_on_a_ten_decimal_midpoint",
     [](const Enclosure& x) { return 2e10 * x - 1.0; },
     -1,
     1,
     {"0.0000000000"}},
    {"just_below_zero", [](const Enclosure& x) { return x + 1e-11; }, -1, 1, {"-0.0000000000"}},
    {"two_zeros_with_one_text",
     [](const Enclosure& x) { return (x - 1e-12) * (x - 2e-12); },
     -1,
     1,
     {"0.0000000000", "0.0000000000"}},
    {"zeros_closer_than_the_finest_piece",
     [](const Enclosure& x) { return (x ^ 3.0) - 1e-40 * x; },
     -1,
     1,
     {"0.0000000000"}},
    {"square_above_zero", [](const Enclosure& x) { return square(x) + 1e-20; }, -1, 1, {}},
    {"square_just_above_zero", [](const Enclosure& x) { return square(x) + 1e-40; }, -1, 1, {}},
    {"odd_cube", [](const Enclosure& x) { return x ^ 3.0; }, -1, 2, {"0.0000000000"}},
    {"sine_cubed",
     [](const Enclosure& x) { return sin(x) ^ 3.0; },
     -4,
     4,
     {"-3.1415926536", "0.0000000000", "3.1415926536"}},
    {"touching_zeros_in_a_wide_range",
     [](const Enclosure& x) { return square(x - 0.3) * square(x + 7.123456789012); },
     -1e10,
     1e10,
     {"-7.1234567890", "0.3000000000"}},
    {"fourth_power_touches",
     [](const Enclosure& x) { return (x - 1.0) ^ 4.0; },
     -3,
     3,
     {"1.0000000000"}},
    // A zero of higher order than the carried derivatives: listed once, however the pieces about
    // it round, and what is left beside it named.
    {"beyond_the_eighth_derivative",
     [](const Enclosure& x) { return x ^ 17.0; },
     -1,
     5,
     {"0.0000000000"},
     {"Liste unvollst\xE4ndig: zwischen x = -0.0000000001 und x = 0.0000000001 nicht alle "
      "Nullstellen bestimmt"}},
    {"beyond_the_eighth_derivative_at_the_start",
     [](const Enclosure& x) { return x ^ 17.0; },
     0,
     5,
     {"0.0000000000"},
     {"Liste unvollst\xE4ndig: zwischen x = 0.0000000000 und x = 0.0000000001 nicht alle "
      "Nullstellen bestimmt"}},
};
INSTANTIATE_TEST_SUITE_P(Precision, ClosedFormZeros, testing::ValuesIn(kLimitsOfPrecision),
                         [](const auto& info) { return std::string(info.param.name); });

// A sign change is no proof of a zero here: 1/x jumps across its pole and floor(x) - 0.5 steps
// from -0.5 to 0.5 at 1, and neither may give a row. The edge of a domain counts when the function
// is 0 there, as for sqrt(x - 1) and acos(x) at 1, but not for ln(x) at 0. The sine range ends at
// the double nearest pi, slightly below pi, so that zero lies outside. x * floor(x) is 0 from 0 up
// to 1, which gives a note instead of rows.
const ZeroCase kEdgesPolesJumpsKinks[] = {
    {"pole", [](const Enclosure& x) { return 1.0 / x; }, -1, 1, {}},
    {"tangent_poles",
     [](const Enclosure& x) { return tan(x); },
     -4,
     4,
     {"-3.1415926536", "0.0000000000", "3.1415926536"}},
    {"floor_jump", [](const Enclosure& x) { return floor(x) - 0.5; }, -3, 3, {}},
    {"comparison_jump",
     [](const Enclosure& x) { return greater(x, Enclosure(0.0, x.format())) - 0.5; },
     -1,
     1,
     {}},
    {"kink", [](const Enclosure& x) { return abs(x - 1.0); }, -3, 3, {"1.0000000000"}},
    {"kinks_of_abs_sin",
     [](const Enclosure& x) { return abs(sin(x)); },
     -4,
     4,
     {"-3.1415926536", "0.0000000000", "3.1415926536"}},
    {"min_of_two_lines",
     [](const Enclosure& x) {
         // Below 1 the smaller line is x, above it 2 - x, so the minimum is 0 at 0 and at 2, with
         // a kink of height 1 between them.
         const Enclosure parts[] = {x, 2.0 - x};
         return min(parts);
     },
     -1,
     3,
     {"0.0000000000", "2.0000000000"}},
    {"root_edge_inside", [](const Enclosure& x) { return sqrt(x - 1.0); }, 0, 3, {"1.0000000000"}},
    {"edge_without_zero", [](const Enclosure& x) { return sqrt(x) + 1.0; }, -1, 1, {}},
    {"logarithm_edge_is_no_zero",
     [](const Enclosure& x) { return ln(x); },
     -1,
     3,
     {"1.0000000000"}},
    {"arc_cosine_edge", [](const Enclosure& x) { return acos(x); }, -2, 2, {"1.0000000000"}},
    {"sine_up_to_the_double_pi",
     [](const Enclosure& x) { return sin(x); },
     0,
     3.141592653589793,
     {"0.0000000000"}},
    {"touching_at_the_start", [](const Enclosure& x) { return square(x); }, 0, 1, {"0.0000000000"}},
    {"variable_exponent",
     [](const Enclosure& x) { return (x ^ x) - 1.0; },
     -3,
     2,
     {"1.0000000000"}},
    {"quotient_of_equals",
     [](const Enclosure& x) { return x / x - 1.0; },
     -1,
     1,
     {},
     {"Liste unvollst\xE4ndig: zwischen x = -1.0000000000 und x = 1.0000000000 nicht alle "
      "Nullstellen bestimmt"}},
    {"step_times_line",
     [](const Enclosure& x) { return x * floor(x); },
     -0.5,
     2,
     {},
     {"f1 ist 0 von x = 0.0000000000 bis x = 1.0000000000"}},
};
INSTANTIATE_TEST_SUITE_P(EdgesPolesJumpsKinks, ClosedFormZeros,
                         testing::ValuesIn(kEdgesPolesJumpsKinks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace schnittpunkt
