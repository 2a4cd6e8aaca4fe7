/*
 * Checks that zeros and plot can take their functions from files or standard input instead of
 * arguments. Cases name the placeholders F1 and F2, with_files turns these into real files just
 * before the run, and run_cli delivers the streams and status to compare. The accepted
 * combinations must all give the same roots or the same picture as plain arguments. The refused
 * ones must leave standard output empty and give status 2 for a wrong use or 3 for a file that
 * can't be read.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "cli_run.h"

namespace schnittpunkt::testing {
namespace {

// 16,777,216, the same number that the refusal of an endless input spells out below; change both
// together.
constexpr size_t kMaxFunctionLength = 16 * 1024 * 1024;  // an input of the window
// The crossings of x^2 and 2. The second column fits the rounded x: 1.4142135624 squared is about
// 2.000000000076, which becomes 2.0000000001 with ten decimals.
const std::string kRoots = "-1.4142135624\t2.0000000001\n1.4142135624\t2.0000000001\n";

// The stream is a temporary, so the file is flushed and closed before the path is returned and a
// program started next sees the whole text. Binary mode keeps the line ends as given; a second
// call with the same name overwrites the file.
std::string write_scratch(const std::string& name, const std::string& text) {
    const std::string path = scratch_path(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// The arguments with "F1" and "F2" replaced by files holding "x^2" and "2", each ended
// differently.
std::vector<std::string> with_files(std::vector<std::string> arguments) {
    // Only an argument that is exactly "F1" or "F2" is replaced. The list was taken by value, so
    // the case tables keep their placeholders.
    for (std::string& argument : arguments) {
        if (argument == "F1") argument = write_scratch("f1.txt", "x^2\n");
        if (argument == "F2") argument = write_scratch("f2.txt", "2\r\n");
    }
    return arguments;
}

// The name becomes part of a gtest test name, so it may hold no blanks.
struct FilesCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
};

// Found by gtest through the argument's namespace; without it a failing case would be shown as raw
// bytes.
void PrintTo(const FilesCase& c, std::ostream* os) {
    *os << c.name;
}

class FunctionFiles : public ::testing::TestWithParam<FilesCase> {};

// Each case supplies x^2 as F1 and 2 as F2 by some route, so one expected text serves them all.
TEST_P(FunctionFiles, TakeTheirPlacesBesideTheArguments) {
    std::vector<std::string> arguments{"zeros", "--x-min=-3", "--x-max=3"};
    for (const std::string& argument : with_files(GetParam().arguments)) {
        arguments.push_back(argument);
    }
    const CliResult result = run_cli(arguments, GetParam().input);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, kRoots);
    EXPECT_EQ(result.status, 0);
}

// A lone argument fills whichever function the options leave open: "2" is F2 once --f1-file is
// given, "x^2" is F1 once --f2-file is given.
const FilesCase kFilesCases[] = {
    {"BothFromFiles", {"--f1-file", "F1", "--f2-file", "F2"}, ""},
    {"F2FromAFileF1AsArgument", {"--f2-file", "F2", "x^2"}, ""},
    {"F1FromAFileF2AsArgument", {"--f1-file", "F1", "2"}, ""},
    {"F1FromStandardInput", {"--f1-file", "-", "--f2-file", "F2"}, "x^2\r\n"},
    {"F2FromStandardInputWithoutLineEnd", {"--f2-file", "-", "--", "x^2"}, "2"},
};
// The prefix makes this suite Zeros/FunctionFiles, a different name from the FunctionFiles suite
// of the plain tests below, which use another fixture.
INSTANTIATE_TEST_SUITE_P(Zeros, FunctionFiles, ::testing::ValuesIn(kFilesCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The name appears only in failure output and may be a phrase, unlike that of FilesCase.
struct RefusedCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string err;
    int status;
};

TEST(FunctionFiles, RefusedWithTheReason) {
    // The case "a directory" needs this path to exist as a directory; otherwise the program would
    // report a missing file.
    const std::string directory = scratch_path("");
    const RefusedCase cases[] = {
        {"both from standard input",
         {"--f1-file", "-", "--f2-file", "-"},
         "schnittpunkt-cli zeros: nur eine Funktion kann von der Standardeingabe kommen\n"
         "Hilfe: schnittpunkt-cli zeros --help\n",
         2},
        {"a file and two arguments",
         {"--f1-file", "F1", "x", "2"},
         "schnittpunkt-cli zeros: erwartet F1 und höchstens F2\n"
         "Hilfe: schnittpunkt-cli zeros --help\n",
         2},
        {"F2 without F1",
         {"--f2-file", "F2"},
         "schnittpunkt-cli zeros: erwartet F1 und höchstens F2\n"
         "Hilfe: schnittpunkt-cli zeros --help\n",
         2},
        {"no file name",
         {"--f1-file=", "x"},
         "schnittpunkt-cli zeros: der Option \"--f1-file\" fehlt ihr Wert\n"
         "Hilfe: schnittpunkt-cli zeros --help\n",
         2},
        {"a missing file",
         {"--f1-file", directory + "missing.txt"},
         "schnittpunkt-cli: die Datei \"" + directory + "missing.txt\" gibt es nicht\n",
         3},
        {"a directory",
         {"--f2-file", directory, "x"},
         "schnittpunkt-cli: die Datei \"" + directory +
             "\" kann nicht gelesen werden: ist ein Verzeichnis\n",
         3},
        // An endless input ends once it is longer than any function can be.
        {"an endless input",
         {"--f1-file", "/dev/zero"},
         "schnittpunkt-cli zeros: die Funktion in \"/dev/zero\" ist zu lang: eine Funktion hat "
         "höchstens 16777216 Zeichen\nHilfe: schnittpunkt-cli zeros --help\n",
         2},
    };
    for (const RefusedCase& c : cases) {
        std::vector<std::string> arguments{"zeros"};
        for (const std::string& argument : with_files(c.arguments)) arguments.push_back(argument);
        const CliResult result = run_cli(arguments);
        EXPECT_EQ(result.err, c.err) << c.name;
        EXPECT_EQ(result.out, "") << c.name;
        EXPECT_EQ(result.status, c.status) << c.name;
    }
}

// The text of the file is the function; only one final line end is not part of it.
TEST(FunctionFiles, OnlyOneFinalLineEndIsDropped) {
    // Dropping one line end leaves "x^2\n", which is refused as a function with status 1, not as a
    // wrong use with status 2.
    const std::string file = write_scratch("two_line_ends.txt", "x^2\n\n");
    const CliResult result = run_cli({"zeros", "--x-min=-3", "--x-max=3", "--f1-file", file, "2"});
    EXPECT_EQ(result.err, "Achtung!!!: eine der Funktionen ist falsch definiert\n");
    EXPECT_EQ(result.status, 1);
}

// As long as an input of the window may be, its line end not counted; one more is refused.
// Without a range the search does nothing, so only the reading is measured.
TEST(FunctionFiles, AsLongAsAnInputOfTheWindow) {
    // x and blanks: a function the usual view searches at once.
    const std::string longest =
        write_scratch("longest.txt", "x" + std::string(kMaxFunctionLength - 1, ' ') + "\r\n");
    // The file is two bytes longer than the limit, 16,777,218 in all, and passes because the
    // closing CR LF isn't counted.
    EXPECT_EQ(run_cli({"zeros", "--f1-file", longest}).status, 0);
    const std::string too_long =
        write_scratch("too_long.txt", std::string(kMaxFunctionLength + 1, 'x'));
    // One character over the limit and no line end that could be taken off.
    const CliResult result = run_cli({"zeros", "--f1-file", too_long});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("ist zu lang"), std::string::npos) << result.err;
}

TEST(FunctionFiles, PlotDrawsTheSamePictureAsFromArguments) {
    const std::string from_arguments = scratch_path("from_arguments.png");
    const std::string from_files = scratch_path("from_files.png");
    const std::vector<std::string> range{"plot", "--x-min=-3", "--x-max=3", "--y-min=-1",
                                         "--y-max=5"};
    std::vector<std::string> arguments = range;
    arguments.insert(arguments.end(), {"--output", from_arguments, "x^2", "2"});
    ASSERT_EQ(run_cli(arguments).status, 0);
    arguments = range;
    // The options stand in reverse order, so each must find its function by its name and not by
    // its position.
    arguments.insert(arguments.end(),
                     {"--output", from_files, "--f2-file", "F2", "--f1-file", "-"});
    const CliResult result = run_cli(with_files(arguments), "x^2\n");
    EXPECT_EQ(result.err, "");
    ASSERT_EQ(result.status, 0);

    std::ifstream a(from_arguments, std::ios::binary);
    std::ifstream b(from_files, std::ios::binary);
    const std::string picture_a((std::istreambuf_iterator<char>(a)), {});
    const std::string picture_b((std::istreambuf_iterator<char>(b)), {});
    // Two unreadable files would both read as empty and compare equal, so the first must have
    // content.
    EXPECT_FALSE(picture_a.empty());
    // Compared as a plain truth value, which keeps the bytes of two pictures out of the failure
    // output.
    EXPECT_TRUE(picture_a == picture_b);
}

}  // namespace
}  // namespace schnittpunkt::testing
