/*
 * Runs the commands under a German locale, whose decimal comma could leak into number texts. The
 * test first proves in its own process that this locale is installed and uses the comma, then
 * passes it to each program through LC_ALL. Results must keep the point, while numbers typed as
 * input may use either sign.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "cli_run.h"

namespace schnittpunkt::testing {
namespace {

struct GermanCase {
    std::vector<std::string> arguments;
    std::string input;
    std::string out;
};

TEST(GermanLocale, NumberTextsKeepThePoint) {
    // Unless the comma locale really takes, this test would prove nothing.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    // Copied at once, because the next setlocale may overwrite what localeconv points to.
    const std::string decimal_point = std::localeconv()->decimal_point;
    std::setlocale(LC_ALL, "C");
    ASSERT_EQ(decimal_point, ",");

    // For example "-1,5e1" is read as -15 and, with x*4 kept from the line before, gives -60.
    const GermanCase cases[] = {
        {{"eval", "--detail", "1/3"}, "", "0.3333333333\t0\t3fd5555555555555\n"},
        {{"at", "--detail", "1.5", "x/2"}, "", "0.75\t0\t3fe8000000000000\t(1.5)/2\n"},
        {{"at"}, "0.25\tx*4\n", "1\n"},
        {{"at"}, "0,25\tx*4\n-1,5e1\t\n", "1\n-60\n"},
        {{"at", "2,5", "x"}, "", "2.5\n"},
        {{"at", "--derivative", "1", "x/3"}, "", "0.3333333333\t0.3333333333\n"},
        {{"table", "--derivatives", "--from", "0", "--to", "1", "--step", "0,5", "x^3"},
         "",
         "0\t0\t0\n0.5\t0.125\t0.75\n1\t1\t3\n"},
        {{"zeros", "--x-min=-3", "--x-max=3", "x^2", "2"},
         "",
         "-1.4142135624\t2.0000000001\n1.4142135624\t2.0000000001\n"},
        {{"eval", "int(1e30)"}, "", "int(): Argument zu groß\n"},
    };
    for (const GermanCase& c : cases) {
        const CliResult result = run_cli(c.arguments, c.input, {"LC_ALL=de_DE.UTF-8"});
        EXPECT_EQ(result.out, c.out) << c.arguments.front();
        EXPECT_EQ(result.err, "") << c.arguments.front();
    }
}

}  // namespace
}  // namespace schnittpunkt::testing
