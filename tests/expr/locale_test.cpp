#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "expr/evaluate.h"
#include "functions/engine_state.h"

namespace schnittpunkt {
namespace {

// A German locale writes and reads a decimal comma; the engine must not notice.
TEST(Locale, GermanLocaleChangesNoNumberText) {
    reset_engine();
    const std::string before = setlocale(LC_ALL, nullptr);
    if (setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    ASSERT_EQ(std::string(localeconv()->decimal_point), ",");
    const std::string half(evaluate_expression("1.5/3"));
    const std::string large(evaluate_expression("1.e5+0.25"));
    const std::string fraction(evaluate_expression("(0.1230000000e-3)*2"));
    setlocale(LC_ALL, before.c_str());
    EXPECT_EQ(half, "0.5");
    EXPECT_EQ(large, "100000.25");
    EXPECT_EQ(fraction, "0.000246");
}

}  // namespace
}  // namespace schnittpunkt
