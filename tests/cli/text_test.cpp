/*
 * Checks what happens to characters beyond ASCII on their way in through arguments or stdin and
 * out again in messages, using the shared CliOutput suite. A character without a counterpart turns
 * into a substitute instead of stopping the program.
 */
#include "cli_case.h"

namespace schnittpunkt::testing {
namespace {

// Arguments and stdin are UTF-8 and become Windows-1252 for the engine; what it prints comes
// back as UTF-8.
const CliCase kTextCases[] = {
    {"UmlautInMessage", {"eval", "int(1e30)"}, "", "int(): Argument zu groß\n", "", 1},
    {"UpperUmlautLoweredInWindows1252", {"eval", "1Ä"}, "", "Unbekannter Operator: ä\n", "", 1},
    {"EuroSignBothWays", {"eval", "1€"}, "", "Unbekannter Operator: €\n", "", 1},
    {"InvalidUtf8ByteIsThatWindows1252Byte",
     {"eval", "1\xC4"},
     "",
     "Unbekannter Operator: ä\n",
     "",
     1},
    {"CharacterOutsideWindows1252EndsInMessage",
     {"eval", "1π"},
     "",
     "Unbekannter Operator: ?\n",
     "",
     1},
    {"UnassignedByteShownAsReplacementCharacter",
     {"eval", "1\x81"},
     "",
     "Unbekannter Operator: \uFFFD\n",
     "",
     1},
    {"StdinIsUtf8",
     {"eval"},
     "1Ä\nint(1e30)\n",
     "Unbekannter Operator: ä\nint(): Argument zu groß\n",
     "",
     1},
    {"SubstitutedTextInUtf8",
     {"at", "--detail", "1", "x€"},
     "",
     "Unbekannter Operator: €\t5\t3ff0000000000000\t(1)€\n",
     "",
     1},
};
// The engine's messages are expected on stdout, with stderr empty, even at status 1. In
// StdinIsUtf8 the wrong first line does not keep the second from being evaluated.
INSTANTIATE_TEST_SUITE_P(Text, CliOutput, ::testing::ValuesIn(kTextCases), case_name);

}  // namespace
}  // namespace schnittpunkt::testing
