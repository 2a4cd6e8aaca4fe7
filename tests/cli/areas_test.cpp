/*
 * Runs the areas and integral commands and compares both output streams and the exit status with
 * fixed texts. The table only holds data; the CliOutput test does the running. An area list has
 * one tab-separated line per region and ends with the sum, while an integral prints a single
 * signed value. A pole gives status 1 in both commands, but areas still prints its rows on
 * standard output, where integral prints only a message on standard error. Equal functions are no
 * failure: the note goes to standard error and the status stays 0.
 */
#include "cli_case.h"

namespace schnittpunkt::testing {
namespace {

// Closed forms: (x-1)(x-4) between the line and the parabola gives 11/6, 9/2 and 11/6 over
// 0..5; 1 - cos(pi) = 2 to ten digits; the signed integral of x over -1..2 is 3/2.
const CliCase kAreaCases[] = {
    {"AreasBetweenTwoGraphs",
     {"areas", "--x-min=0", "--x-max=5", "x+1", "6*x-x^2-3"},
     "",
     "0.0000000000\t1.0000000000\t1.833333333\n1.0000000000\t4.0000000000\t4.5\n"
     "4.0000000000\t5.0000000000\t1.833333333\nSumme\t\t8.166666667\n",
     "",
     0},
    {"AreaUnderTheSine",
     {"areas", "--x-min=0", "--x-max=3.141592653589793", "sin(x)"},
     "",
     "0.0000000000\t3.1415926536\t2\nSumme\t\t2\n",
     "",
     0},
    {"AreaAcrossAPole",
     {"areas", "--x-min=-1", "--x-max=1", "1/x"},
     "",
     "-1.0000000000\t1.0000000000\tFläche nicht bestimmbar: Polstelle oder Definitionslücke "
     "bei x = 0.0000000000\nSumme\t\tnicht bestimmbar\n",
     "",
     1},
    {"AreaOfEqualFunctions",
     {"areas", "--x-min=-1", "--x-max=1", "x", "x"},
     "",
     "-1.0000000000\t1.0000000000\t0\nSumme\t\t0\n",
     "Hinweis: f1 und f2 sind gleich von x = -1.0000000000 bis x = 1.0000000000\n",
     0},
    {"AreasReversedRange",
     {"areas", "--x-min=3", "--x-max=1", "x"},
     "",
     "",
     "Achtung!!!: Bereich falsch definiert\n",
     1},
    {"AreaOfAFunctionFile",
     {"areas", "--x-min=0", "--x-max=1", "--f1-file", "-"},
     "sqrt(x)\n",
     "0.0000000000\t1.0000000000\t0.6666666667\nSumme\t\t0.6666666667\n",
     "",
     0},
    {"IntegralSigned", {"integral", "--from=-1", "--to=2", "x"}, "", "1.5\n", "", 0},
    {"IntegralReversed", {"integral", "--from=2", "--to=-1", "x"}, "", "-1.5\n", "", 0},
    {"IntegralOfTheDifference",
     {"integral", "--from", "0", "--to", "2", "x^2", "x"},
     "",
     "0.6666666667\n",
     "",
     0},
    {"IntegralAcrossAPole",
     {"integral", "--from=-1", "--to=1", "1/x"},
     "",
     "",
     "Achtung!!!: Integral nicht bestimmbar: Polstelle oder Definitionslücke bei x = "
     "0.0000000000\n",
     1},
};
// Makes one test of each case. GoogleTest needs names that are unique within the suite and made of
// letters and digits, so this holds for the first field.
INSTANTIATE_TEST_SUITE_P(Areas, CliOutput, ::testing::ValuesIn(kAreaCases), case_name);

}  // namespace
}  // namespace schnittpunkt::testing
