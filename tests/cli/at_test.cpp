#include "cli_case.h"
#include "cli_run.h"

namespace schnittpunkt::testing {
namespace {

const CliCase kAtCases[] = {
    {"Square", {"at", "1.5", "x^2"}, "", "2.25\n", "", 0},
    {"UpperCaseXIsLowered", {"at", "2", "X^2"}, "", "4\n", "", 0},
    {"NegativeXAfterDoubleDash", {"at", "--", "-2", "x^3"}, "", "-8\n", "", 0},
    // x is written as the shortest text that reads back exactly.
    {"HexFloatX",
     {"at", "--detail", "0x1p-2", "x*2"},
     "",
     "0.5\t0\t3fe0000000000000\t(0.25)*2\n",
     "",
     0},
    {"DecimalCommaInX", {"at", "1,5", "x^2"}, "", "2.25\n", "", 0},
    {"XMustBeANumberAsAWhole",
     {"at", " 2abc", "x"},
     "",
     "",
     "schnittpunkt-cli at: X ist keine Zahl: \" 2abc\"\nHilfe: schnittpunkt-cli at --help\n",
     2},
    {"EmptyXIsNoNumber",
     {"at", "", "x"},
     "",
     "",
     "schnittpunkt-cli at: X ist keine Zahl: \"\"\nHilfe: schnittpunkt-cli at --help\n",
     2},
    {"NoValueGivesEmptyText", {"at", "0", "1/x"}, "", "\n", "", 1},
    // A square root of a negative number is a point without a value.
    {"SquareRootOfNegativeGivesEmptyText", {"at", "--", "-1", "sqrt(x)"}, "", "\n", "", 1},
    {"WronglyWrittenKeepsItsMessage", {"at", "1", "sqrt(x"}, "", ") fehlt\n", "", 1},
    // Only a name of its own is the variable; the "x" of "max" stays.
    {"TheXOfMaxStays", {"at", "1.5", "max(x, 1)"}, "", "1.5\n", "", 0},
    {"BatchKeepsTheExpression", {"at"}, "1.5\tx^2\n2\t\n3\n", "2.25\n4\n9\n", "", 0},
    {"BatchUndefinedPoint", {"at"}, "0\t1/x\n1\t\n", "\n1\n", "", 1},
    {"BatchEmptyExpressionBeforeAnyOther", {"at"}, "1\t\n", "Syntaxfehler\n", "", 1},
    {"BatchDetail",
     {"at", "--detail"},
     "1\tx+1\n2\t\n",
     "2\t0\t4000000000000000\t(1)+1\n"
     "3\t0\t4008000000000000\t(2)+1\n",
     "",
     0},
    {"BatchDropsTheCarriageReturn", {"at"}, "1,5\tx^2\r\n2\t\r\n3", "2.25\n4\n9\n", "", 0},
    // The bad line is answered with an empty line and not evaluated; the rest goes on.
    {"BatchLineWithoutANumber",
     {"at"},
     "1\tx+1\n1.5.2\tx*100\n\t\n0x1p1\t\n",
     "2\n\n\n3\n",
     "schnittpunkt-cli at: Zeile 2: X ist keine Zahl: \"1.5.2\"\n"
     "schnittpunkt-cli at: Zeile 3: X ist keine Zahl: \"\"\n",
     2},
    {"BatchSplitsAtTheFirstTab",
     {"at", "--detail"},
     "2\tx\t1\n",
     // The TAB of the expression is shown, so the fields stay apart.
     "Unbekannter Operator: \\x09\t5\t4000000000000000\t(2)\\x091\n",
     "",
     1},
    // f'(x) is one more field, last, written as the result text writes a value.
    {"DerivativeOfACube", {"at", "--derivative", "2", "x^3"}, "", "8\t12\n", "", 0},
    {"DerivativeOfSineAtZero", {"at", "--derivative", "0", "sin(x)"}, "", "0\t1\n", "", 0},
    {"DerivativeTenDecimals",
     {"at", "--derivative", "1", "x/3"},
     "",
     "0.3333333333\t0.3333333333\n",
     "",
     0},
    // abs has a value at its kink, but no slope: the status follows the value.
    {"DerivativeEmptyAtAKink", {"at", "--derivative", "0", "abs(x)"}, "", "0\t\n", "", 0},
    {"DerivativeEmptyAtTheDomainEdge", {"at", "--derivative", "0", "sqrt(x)"}, "", "0\t\n", "", 0},
    {"DerivativeEmptyWhereNoValue",
     {"at", "--derivative", "--", "-1", "sqrt(x)"},
     "",
     "\t\n",
     "",
     1},
    {"DerivativeEmptyBesideAMessage",
     {"at", "--derivative", "1", "sqrt(x"},
     "",
     ") fehlt\t\n",
     "",
     1},
    {"DerivativeAfterTheDetail",
     {"at", "--detail", "--derivative", "3", "x^2"},
     "",
     "9\t0\t4022000000000000\t(3)^2\t6\n",
     "",
     0},
    // An empty expression takes the remembered one, for f' too; floor is flat between its steps.
    {"BatchDerivativeKeepsTheExpression",
     {"at", "--derivative"},
     "1\tx^2\n2\t\n3\tfloor(x)\n3.5\t\n",
     "1\t2\n4\t4\n3\t\n3\t0\n",
     "",
     0},
};
INSTANTIATE_TEST_SUITE_P(At, CliOutput, ::testing::ValuesIn(kAtCases), case_name);

// The text of an infinite or NaN x is no number of the language; only the substitution is fixed.
TEST(AtNonFiniteX, StrtodReadsInfAndNan) {
    const std::pair<const char*, const char*> cases[] = {{"inf", "(inf)"}, {"nan", "(nan)"}};
    for (const auto& [x, substituted] : cases) {
        const CliResult result = run_cli({"at", "--detail", x, "x"});
        const std::string line = result.out.substr(0, result.out.find('\n'));
        EXPECT_EQ(line.substr(line.rfind('\t') + 1), substituted) << x;
        EXPECT_EQ(result.status, 1) << x;
    }
}

}  // namespace
}  // namespace schnittpunkt::testing
