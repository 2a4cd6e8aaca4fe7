/*
 * Runs each case of the instantiated tables and compares standard output, standard error and exit
 * status byte for byte.
 */
#include "cli_case.h"

#include "cli_run.h"

namespace schnittpunkt::testing {

TEST_P(CliOutput, PrintsExactly) {
    const CliCase& c = GetParam();
    const CliResult result = run_cli(c.arguments, c.input);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.status, c.status);
}

}  // namespace schnittpunkt::testing
