#include <map>
#include <string>
#include <tuple>
#include <vector>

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
    const std::pair<const char*, const char*> cases[] = {{"inf", "(inf)"},
                                                         {"nan", "(nan)"},
                                                         {"1e400", "(inf)"},
                                                         {"1.7976931348623159e308", "(inf)"}};
    for (const auto& [x, substituted] : cases) {
        const CliResult result = run_cli({"at", "--detail", x, "x"});
        const std::string line = result.out.substr(0, result.out.find('\n'));
        EXPECT_EQ(line.substr(line.rfind('\t') + 1), substituted) << x;
        EXPECT_EQ(result.status, 1) << x;
    }
}

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// X is read as C's strtod reads it in the C locale, correctly rounded: ties to even, subnormals,
// the edge of underflow and the largest double, a sign or leading blanks; the bits are Python's
// float(). A text beyond the largest double reads as inf (below).
TEST(AtX, ReadsAsStrtodRoundsIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"0.1", "3fb999999999999a"},
        {"0.30000000000000001665", "3fd3333333333333"},
        {"9007199254740993", "4340000000000000"},
        {"-.5", "bfe0000000000000"},
        {"-0", "8000000000000000"},
        {"1e-310", "000012688b70e62b"},
        {"2.2250738585072011e-308", "000fffffffffffff"},
        {"2.4703282292062328e-324", "0000000000000001"},
        {"2.4703282292062327e-324", "0000000000000000"},
        {"1e-400", "0000000000000000"},
        {"1.7976931348623158e308", "7fefffffffffffff"},
        {"+1.5", "3ff8000000000000"},
        {" 1.5", "3ff8000000000000"},
        {"1,5e1", "402e000000000000"},
    };
    std::string input;
    std::string bits;
    for (const auto& [x, expected] : cases) {
        input += std::string(x) + "\tx\n";
        bits += std::string(expected) + "\n";
    }
    std::string got;
    const CliResult result = run_cli({"at", "--detail"}, input);
    for (const std::string& line : split_lines(result.out)) {
        const size_t code_end = line.find('\t', line.find('\t') + 1);
        got += line.substr(code_end + 1, 16) + "\n";
    }
    EXPECT_EQ(got, bits);
    EXPECT_EQ(result.err, "");
}

// A batch answers every line as the command answers that line's point alone, however its lines
// fall into runs of one function: each good line is checked against `at X EXPR` with the
// expression it evaluates, each bad X against the empty line and its numbered message.
struct Batch {
    const char* name;
    std::vector<std::string> lines;  // without their LF; the last one ends the input without LF
};

void PrintTo(const Batch& batch, std::ostream* os) {
    *os << batch.name;
}

class SinglePoints {
  public:
    // The run of `at [flags] -- X EXPR`, once for each point.
    const CliResult& run(const std::vector<std::string>& flags, const std::string& x,
                         const std::string& expression) {
        const auto key = std::make_tuple(flags, x, expression);
        auto found = runs_.find(key);
        if (found != runs_.end()) return found->second;
        std::vector<std::string> arguments{"at"};
        arguments.insert(arguments.end(), flags.begin(), flags.end());
        arguments.insert(arguments.end(), {"--", x, expression});
        return runs_.emplace(key, run_cli(arguments)).first->second;
    }

  private:
    std::map<std::tuple<std::vector<std::string>, std::string, std::string>, CliResult> runs_;
};

SinglePoints& single_points() {
    static SinglePoints points;
    return points;
}

// What the batch of these lines must print, from the single runs of its points.
CliResult expected_batch(const std::vector<std::string>& flags,
                         const std::vector<std::string>& lines) {
    CliResult expected;
    expected.status = 0;
    std::string remembered;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t tab = line.find('\t');
        const std::string x = line.substr(0, tab);
        const std::string given = tab == std::string::npos ? "" : line.substr(tab + 1);
        const CliResult& single = single_points().run(flags, x, given.empty() ? remembered : given);
        if (single.status == 2) {
            expected.out += "\n";
            expected.err += "schnittpunkt-cli at: Zeile " + std::to_string(i + 1) +
                            ": X ist keine Zahl: \"" + x + "\"\n";
            expected.status = 2;
            continue;
        }
        if (!given.empty()) remembered = given;
        expected.out += single.out;
        expected.err += single.err;
        if (expected.status == 0) expected.status = single.status;
    }
    return expected;
}

std::string batch_input(const std::vector<std::string>& lines) {
    std::string input;
    for (size_t i = 0; i < lines.size(); ++i) input += (i == 0 ? "" : "\n") + lines[i];
    return input;
}

// count lines of expression's points: the first names it, the rest remember it; x goes round
// points whose answers differ in kind (a number, no value, a code, a sign, a subnormal).
std::vector<std::string> run_of(const std::string& expression, size_t count) {
    static const char* const kX[] = {"1.5", "-2",  "0",   "1e300",  "-0",   "inf",
                                     "nan", "0.5", "3,7", "1e-310", "-1e8", "0x1p-3"};
    std::vector<std::string> lines;
    for (size_t i = 0; i < count; ++i) {
        lines.push_back(std::string(kX[i % std::size(kX)]) + "\t" + (i == 0 ? expression : ""));
    }
    return lines;
}

std::vector<std::string> joined(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> lines;
    for (const auto& part : parts) lines.insert(lines.end(), part.begin(), part.end());
    return lines;
}

const Batch kBatches[] = {
    {"RunsBrokenByNewExpressions",
     {"1\tx^2-2", "2\t", "3\t", "0\t1/x", "1\t", "-1\t", "0.5\tsqrt(x)", "-4\t", "4\tx^2-2", "5\t",
      "6\tX^2-2", "7\tx^2-2"}},
    {"BadXMidRun", {"1\tx^3", "2\t", "abc\tx*100", "3\t", "\t\t", "4", "1.5.2\t", "5\t"}},
    {"ErrorsMidRun",
     {"1\t1/(x-2)", "2\t", "3\t", "1\tsqrt(x", "2\t", "1\tfoo*x", "2\t", "1\tx)", "2\t",
      "2\tasin(x)", "0.5\t", "-1\tln(x)", "1\t", "2\t2x", "2\tx(2)", "-1\tsqrt(x)e3", "2\t",
      "2\tx\t1", "3\t"}},
    {"CapitalsAndUmlauts", {"1\tX^2", "2\tX^2", "3\tx^2", "4\t", "5\tÄ+x", "6\tä+x", "7\t"}},
    {"EveryLineANewFunction", {"1\tx+1", "2\tx*2", "3\tx+1", "4\tx*2", "5\tx+1"}},
    {"EmptyExpressionFirst", {"1\t", "2", "3\tx-1", "4\t"}},
    {"CrLf", {"1,5\tx^2\r", "2\t\r", "3\r", "abc\r", "4\tfloor(x)\r", "4.5\t\r", "5"}},
    {"BlockOfOne", run_of("cbrt(x)", 1)},
    {"OddRun", run_of("1/x+sqrt(x)", 37)},
    {"RunsAroundTheBlockSize",
     joined({run_of("x^2", 255), run_of("x^3", 256), run_of("abs(x)", 257), run_of("x^2", 1)})},
    {"LargeRunWithABadXInside",
     joined({run_of("1/x", 300), {"x\t"}, run_of("", 700), run_of("exp(x)", 1000)})},
};

class AtBatch : public ::testing::TestWithParam<Batch> {};

TEST_P(AtBatch, AnswersEachLineAsItsPointAlone) {
    const std::vector<std::vector<std::string>> flag_sets = {{}, {"--detail", "--derivative"}};
    for (const auto& flags : flag_sets) {
        SCOPED_TRACE(flags.empty() ? "no flags" : "--detail --derivative");
        std::vector<std::string> arguments{"at"};
        arguments.insert(arguments.end(), flags.begin(), flags.end());
        const CliResult batch = run_cli(arguments, batch_input(GetParam().lines));
        const CliResult expected = expected_batch(flags, GetParam().lines);
        const std::vector<std::string> got = split_lines(batch.out);
        const std::vector<std::string> want = split_lines(expected.out);
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "line " << i + 1;
        EXPECT_TRUE(batch.out == expected.out) << "the same lines, other line ends";
        EXPECT_EQ(batch.err, expected.err);
        EXPECT_EQ(batch.status, expected.status);
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, AtBatch, ::testing::ValuesIn(kBatches),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace schnittpunkt::testing
