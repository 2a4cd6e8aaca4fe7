/*
 * Pins how the command line is read before any calculation: which arguments are refused, with
 * which words, and what the help says. The case tables go through the shared CliOutput suite,
 * which compares complete output, while the Help tests call run_cli themselves and look for
 * fragments. A refused command line gives status 2, an empty stdout and the two-line text built by
 * usage().
 */
#include "cli_case.h"
#include "cli_run.h"

namespace schnittpunkt::testing {
namespace {

// Builds the expected stderr for a refused command line. The program part includes the command
// once that is known, so the hint leads to the command's own help: "schnittpunkt-cli at" ends in
// "Hilfe: schnittpunkt-cli at --help".
std::string usage(const std::string& program, const std::string& message) {
    return program + ": " + message + "\nHilfe: " + program + " --help\n";
}

// The fields are name, arguments, stdin, stdout, stderr and status. Most rows are refusals;
// NegativeValueStillAllowed and Version succeed and guard against refusing too much. The size
// limits are tried just outside the range 1 to 32767, with 0 and 32768.
const CliCase kUsageCases[] = {
    {"NoCommand", {}, "", "", usage("schnittpunkt-cli", "kein Befehl angegeben"), 2},
    {"UnknownCommand",
     {"rechne", "1"},
     "",
     "",
     usage("schnittpunkt-cli", "unbekannter Befehl: \"rechne\" \"1\""),
     2},
    {"DashExpressionWithoutDoubleDash",
     {"eval", "-x^2"},
     "",
     "",
     usage("schnittpunkt-cli eval",
           "unerwartetes Argument: \"-x^2\" (was mit \"-\" beginnt, steht hinter \"--\")"),
     2},
    {"AtWithOneArgument",
     {"at", "1"},
     "",
     "",
     usage("schnittpunkt-cli at", "erwartet X und AUSDRUCK, oder keines von beiden"),
     2},
    {"OptionWithoutValue",
     {"zeros", "x", "--width"},
     "",
     "",
     usage("schnittpunkt-cli zeros", "der Option \"--width\" fehlt ihr Wert"),
     2},
    {"WidthNotANumber",
     {"zeros", "--width", "breit", "x"},
     "",
     "",
     usage("schnittpunkt-cli zeros",
           "--width erwartet eine ganze Zahl von 1 bis 32767, nicht \"breit\""),
     2},
    {"WidthBeyondThePicture",
     {"zeros", "--width", "32768", "x"},
     "",
     "",
     usage("schnittpunkt-cli zeros",
           "--width erwartet eine ganze Zahl von 1 bis 32767, nicht \"32768\""),
     2},
    // "--x-max=" must not take the next option as its value.
    {"EmptyValueBeforeAnOption",
     {"zeros", "--x-min=-10", "--x-max=", "--y-max=1", "sin(x)"},
     "",
     "",
     usage("schnittpunkt-cli zeros", "der Option \"--x-max\" fehlt ihr Wert"),
     2},
    {"EmptyValueBeforeTheFunctions",
     {"zeros", "--x-min=-3", "--x-max=", "x^2", "2"},
     "",
     "",
     usage("schnittpunkt-cli zeros", "der Option \"--x-max\" fehlt ihr Wert"),
     2},
    {"EmptyValueAtTheEnd",
     {"plot", "--output=a.png", "x", "--mark="},
     "",
     "",
     usage("schnittpunkt-cli plot", "der Option \"--mark\" fehlt ihr Wert"),
     2},
    {"EmptyValueGivenApart",
     {"zeros", "--y-min", "", "x"},
     "",
     "",
     usage("schnittpunkt-cli zeros", "der Option \"--y-min\" fehlt ihr Wert"),
     2},
    {"NegativeValueStillAllowed",
     {"zeros", "--x-min", "-2", "--x-max", "2", "--", "-x"},
     "",
     "0.0000000000\t-0.0000000000\n",
     "",
     0},
    {"Version", {"--version"}, "", "schnittpunkt-cli 0.1.0\n", "", 0},
    {"ThreeFunctions",
     {"zeros", "a", "b", "c"},
     "",
     "",
     usage("schnittpunkt-cli zeros", "erwartet F1 und höchstens F2"),
     2},
    {"PlotWithoutOutput",
     {"plot", "x"},
     "",
     "",
     usage("schnittpunkt-cli plot", "--output DATEI fehlt"),
     2},
    {"PlotHeightZero",
     {"plot", "--height", "0", "--output", "a.png", "x"},
     "",
     "",
     usage("schnittpunkt-cli plot",
           "--height erwartet eine ganze Zahl von 1 bis 32767, nicht \"0\""),
     2},
    {"MarkWithoutComma",
     {"plot", "--output", "a.png", "--mark", "1", "x"},
     "",
     "",
     usage("schnittpunkt-cli plot", "--mark erwartet X,Y, etwa --mark 1.5,2"),
     2},
};
// The names become parts of the test names, so they must be unique within a table and consist of
// letters, digits and underscores. A leading dash is accepted in an option's value, as in "--x-min
// -2", but a function such as -x needs "--" before it.
INSTANTIATE_TEST_SUITE_P(Usage, CliOutput, ::testing::ValuesIn(kUsageCases), case_name);

// The first word picks the commands that are set up; the rest of the line must read as before.
const CliCase kFirstWordCases[] = {
    {"AbbreviatedCommand",
     {"ev", "1"},
     "",
     "",
     usage("schnittpunkt-cli", "unbekannter Befehl: \"ev\" \"1\""),
     2},
    {"CommandInCapitals",
     {"EVAL", "1"},
     "",
     "",
     usage("schnittpunkt-cli", "unbekannter Befehl: \"EVAL\" \"1\""),
     2},
    {"VersionBeforeACommand", {"--version", "eval", "1"}, "", "schnittpunkt-cli 0.1.0\n", "", 0},
    {"OptionOfTheCommandBeforeIt",
     {"--detail", "eval", "1"},
     "",
     "",
     usage("schnittpunkt-cli eval",
           "unerwartetes Argument: \"--detail\" (was mit \"-\" beginnt, steht hinter \"--\")"),
     2},
    {"VersionAfterACommand",
     {"eval", "--version"},
     "",
     "",
     usage("schnittpunkt-cli eval",
           "unerwartetes Argument: \"--version\" (was mit \"-\" beginnt, steht hinter \"--\")"),
     2},
    {"ValueMissingAtTheEnd",
     {"table", "x", "--from"},
     "",
     "",
     usage("schnittpunkt-cli table", "der Option \"--from\" fehlt ihr Wert"),
     2},
    {"OtherCommandAfterTheArguments",
     {"at", "1", "x", "eval"},
     "",
     "",
     usage("schnittpunkt-cli at", "erwartet X und AUSDRUCK, oder keines von beiden"),
     2},
};
// Position matters for --version: before a command it prints the version and ignores the rest,
// after one it is an unexpected argument. A stray option before the command is still reported
// under that command's name, as "--detail eval 1" shows.
INSTANTIATE_TEST_SUITE_P(FirstWord, CliOutput, ::testing::ValuesIn(kFirstWordCases), case_name);

// Each help is German, names its command and says where expressions beginning with "-" go.
TEST(Help, GermanForEveryCommand) {
    // Pairs of arguments and the usage line they must lead to. Help wins over an otherwise
    // incomplete line: "plot --help x" has no --output and is not refused for it. Before a
    // command, --help gives that command's help, not the general one.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--help"}, "Aufruf: schnittpunkt-cli BEFEHL"},
        {{"eval", "--help"}, "Aufruf: schnittpunkt-cli eval"},
        {{"at", "-h"}, "Aufruf: schnittpunkt-cli at"},
        {{"zeros", "--help"}, "Aufruf: schnittpunkt-cli zeros"},
        {{"plot", "--help", "x"}, "Aufruf: schnittpunkt-cli plot"},
        {{"eval", "1", "--help"}, "Aufruf: schnittpunkt-cli eval"},
        {{"--help", "at"}, "Aufruf: schnittpunkt-cli at"},
        {{"-h", "table"}, "Aufruf: schnittpunkt-cli table"},
    };
    for (const auto& [arguments, usage_line] : cases) {
        const CliResult result = run_cli(arguments);
        // Only fragments are searched for, so the wording around them can change without breaking
        // this test. The full output is printed on failure.
        EXPECT_NE(result.out.find(usage_line), std::string::npos) << result.out;
        EXPECT_NE(result.out.find("hinter \"--\""), std::string::npos) << result.out;
        // Help that was asked for is a result, not an error: it belongs on stdout with status 0.
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, 0);
    }
}

// The two commands have different default widths, 550 for zeros and 545 for plot. The help must
// agree with the sizes really used: the plot tests expect 545 x 250 pixels when no size is given.
TEST(Help, ZerosAndPlotNameTheirDefaults) {
    EXPECT_NE(run_cli({"zeros", "--help"}).out.find("Vorgabe 550"), std::string::npos);
    const std::string plot_help = run_cli({"plot", "--help"}).out;
    EXPECT_NE(plot_help.find("Vorgabe 545"), std::string::npos);
    EXPECT_NE(plot_help.find("Vorgabe 250"), std::string::npos);
}

}  // namespace
}  // namespace schnittpunkt::testing
