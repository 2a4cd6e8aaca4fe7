/*
 * Pins the output of the table command: rows of x and the function values, separated by tabs, for
 * the shared CliOutput suite to run. A value that does not exist leaves its field empty but keeps
 * its tab, so columns stay aligned. A bad range, too many rows or a wrong function gives only a
 * message and status 1, with no partial table.
 */
#include "cli_case.h"

namespace schnittpunkt::testing {
namespace {

const CliCase kTableCases[] = {
    // The fourth row is evaluated at 3 * 0.1 = 0.30000000000000004 and written as 0.3.
    {"TwoFunctionsEmptyWhereNoValue",
     {"table", "--from", "0", "--to", "0.3", "--step", "0.1", "x^2", "1/x"},
     "",
     "0\t0\t\n0.1\t0.01\t10\n0.2\t0.04\t5\n0.3\t0.09\t3.3333333333\n",
     "",
     0},
    {"DefaultsAreTheUsualViewByTenths",
     {"table", "2*x"},
     "",
     "-10\t-20\n-8\t-16\n-6\t-12\n-4\t-8\n-2\t-4\n0\t0\n2\t4\n4\t8\n6\t12\n8\t16\n10\t20\n",
     "",
     0},
    {"DecimalComma",
     {"table", "--from=-1", "--to", "1", "--step", "0,5", "sqrt(x)"},
     "",
     "-1\t\n-0.5\t\n0\t0\n0.5\t0.7071067812\n1\t1\n",
     "",
     0},
    {"StepNotPositive",
     {"table", "--step", "0", "x"},
     "",
     "",
     "Achtung!!!: Bereich falsch definiert\n",
     1},
    {"Reversed",
     {"table", "--from", "1", "--to", "0", "x"},
     "",
     "",
     "Achtung!!!: Bereich falsch definiert\n",
     1},
    {"TooManyRows", {"table", "--step", "1e-6", "x"}, "", "", "Achtung!!!: Zu viele Zeilen\n", 1},
    {"WronglyWrittenFunction",
     {"table", "x", "foo(x)"},
     "",
     "",
     "Achtung!!!: Funktion 2 ist falsch definiert: Unbekannte Funktion: foo\n",
     1},
    // f1'(x) and f2'(x) after the values; abs has no slope at its kink.
    {"Derivatives",
     {"table", "--derivatives", "--from=-1", "--to", "1", "--step", "0.5", "x^3", "abs(x)"},
     "",
     "-1\t-1\t1\t3\t-1\n-0.5\t-0.125\t0.5\t0.75\t-1\n0\t0\t0\t0\t\n"
     "0.5\t0.125\t0.5\t0.75\t1\n1\t1\t1\t3\t1\n",
     "",
     0},
    {"DerivativeEmptyOutsideTheDomain",
     {"table", "--derivatives", "--from=-1", "--to", "1", "--step", "1", "sqrt(x)"},
     "",
     "-1\t\t\n0\t0\t\n1\t1\t0.5\n",
     "",
     0},
};
// Without options the step is a tenth of the range, 20 / 10 = 2, which gives eleven rows. A step
// of 1e-6 would need about 20 million and is refused.
INSTANTIATE_TEST_SUITE_P(Table, CliOutput, ::testing::ValuesIn(kTableCases), case_name);

}  // namespace
}  // namespace schnittpunkt::testing
