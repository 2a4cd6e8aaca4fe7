/*
 * Runs proven_search twice under a comma-decimal locale and checks that the row text and the note
 * text still use a point. The test is skipped where that locale is not installed.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "enclosure/enclosure_arithmetic.h"
#include "roots/proven_search.h"

namespace schnittpunkt {
namespace {

// A German locale writes a decimal comma; the rows and notes keep the point.
TEST(ProvenSearchLocale, GermanLocaleChangesNoText) {
    // Copied at once, because a later setlocale call may overwrite the returned string.
    const std::string before = setlocale(LC_ALL, nullptr);
    if (setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    ASSERT_EQ(std::string(localeconv()->decimal_point), ",");
    const ProvenSearchResult zero =
        proven_search([](const Enclosure& x) { return 4.0 * x - 6.0; }, -2.5, 2.5, {});
    const ProvenSearchResult same =
        proven_search([](const Enclosure& x) { return x - x; }, -2.5, 2.5, {});
    // Restored before the results are checked, since a failing ASSERT returns immediately.
    setlocale(LC_ALL, before.c_str());
    ASSERT_EQ(zero.rows.size(), 1u);
    EXPECT_EQ(zero.rows[0].x_text, "1.5000000000");
    ASSERT_EQ(same.notes.size(), 1u);
    EXPECT_EQ(same.notes[0].text, "f1 ist 0 von x = -2.5000000000 bis x = 2.5000000000");
}

}  // namespace
}  // namespace schnittpunkt
