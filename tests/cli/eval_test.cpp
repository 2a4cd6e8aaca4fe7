/*
 * Checks what the eval command prints and returns, both for expressions given as arguments and for
 * lines read from standard input. The table rows feed the shared CliOutput suite, while the batch
 * test builds an input too large for a table and calls run_cli itself. Messages about bad
 * expressions are expected on standard output, in the place of the result, so one failure doesn't
 * stop the expressions after it.
 */
#include <string>

#include "cli_case.h"
#include "cli_run.h"

namespace schnittpunkt::testing {
namespace {

// With --detail the last column holds the bits of a double: 4000000000000000 is 2 and
// 3fe0000000000000 is 0.5. The number before it can be 0 beside a message, as for "1)", so it
// doesn't tell success alone.
const CliCase kEvalCases[] = {
    {"OneExpression", {"eval", "1+1"}, "", "2\n", "", 0},
    {"OneLineEach", {"eval", "1/3", "2/3", "100"}, "", "0.3333333333\n0.6666666667\n100\n", "", 0},
    {"MessageGivesStatus1", {"eval", "1", "1/0"}, "", "1\nDivision durch Null\n", "", 1},
    {"LeftOverParenthesisIsNoNumber", {"eval", "1)"}, "", "( fehlt\n", "", 1},
    {"InfinityIsANumber", {"eval", "1e400"}, "", "1.#INF\n", "", 0},
    {"EmptyExpression", {"eval", ""}, "", "Syntaxfehler\n", "", 1},
    {"DetailFields",
     {"eval", "--detail", "1+1", "1/0", "1)"},
     "",
     "2\t0\t4000000000000000\nDivision durch Null\t12\t3ff0000000000000\n"
     "( fehlt\t0\t3ff0000000000000\n",
     "",
     1},
    {"DetailNegativeZeroBits",
     {"eval", "--detail", "--", "-0"},
     "",
     "-0\t0\t8000000000000000\n",
     "",
     0},
    {"DashExpressionsAfterDoubleDash", {"eval", "--", "-2^2", "--3"}, "", "-4\n3\n", "", 0},
    {"CommandNameIsAnExpression",
     {"eval", "pi", "at"},
     "",
     "3.1415926536\nUnbekannte Konstante: at\n",
     "",
     1},
    {"StdinLines", {"eval"}, "1+1\n-2^2\nfoo\n", "2\n-4\nUnbekannte Konstante: foo\n", "", 1},
    {"StdinLastLineWithoutLf", {"eval"}, "1\n2", "1\n2\n", "", 0},
    {"StdinCrLfLines", {"eval"}, "1+1\r\n\r\n2\r", "2\nSyntaxfehler\n2\n", "", 1},
    {"StdinEmptyLineIsAnExpression", {"eval"}, "1\n\n2\n", "1\nSyntaxfehler\n2\n", "", 1},
    {"StdinEmpty", {"eval"}, "", "", "", 0},
    {"StdinDetail", {"eval", "--detail"}, "0.5\n", "0.5\t0\t3fe0000000000000\n", "", 0},
};
INSTANTIATE_TEST_SUITE_P(Eval, CliOutput, ::testing::ValuesIn(kEvalCases), case_name);

// Lines cross the reader's block boundaries and one line is longer than a block.
TEST(EvalBatch, ManyLinesAndOneLongLine) {
    std::string input;
    std::string expected;
    for (int i = 0; i < 30000; ++i) {
        input += std::to_string(i) + "+1\n";
        expected += std::to_string(i + 1) + "\n";
    }
    // 200,001 characters on one line: a 1 followed by 100,000 times "+1", hence the sum 100001.
    std::string long_sum = "1";
    for (int i = 0; i < 100000; ++i) long_sum += "+1";
    input += long_sum + "\n";
    expected += "100001\n";

    const CliResult result = run_cli({"eval"}, input);
    EXPECT_EQ(result.out, expected);
    EXPECT_EQ(result.status, 0);
}

}  // namespace
}  // namespace schnittpunkt::testing
