#include "expr/cp1252.h"

#include <gtest/gtest.h>

#include <string>

namespace schnittpunkt {
namespace {

TEST(Cp1252, EveryByteSurvivesTheRoundTripThroughUtf8) {
    for (int byte = 0; byte < 256; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        const std::string back = utf8_to_cp1252(cp1252_to_utf8(one));
        const bool unassigned =
            byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
        // U+FFFD has no Windows-1252 byte, so the five unassigned bytes come back as "?".
        EXPECT_EQ(back, unassigned ? std::string("?") : one) << byte;
    }
}

TEST(Cp1252, MapsTheHighControlRangeAndLatin1) {
    EXPECT_EQ(cp1252_to_utf8("\x80"), "\u20AC");
    EXPECT_EQ(cp1252_to_utf8("\x9F"), "\u0178");
    EXPECT_EQ(cp1252_to_utf8("\x81"), "\uFFFD");
    EXPECT_EQ(cp1252_to_utf8("Gr\xF6\xDF"
                             "e"),
              "Größe");
    EXPECT_EQ(utf8_to_cp1252("ungültig €"), "ung\xFCltig \x80");
}

TEST(Cp1252, CharactersOutsideTheSetBecomeQuestionMarks) {
    EXPECT_EQ(utf8_to_cp1252("x\u03C0"), "x?");        // Greek pi
    EXPECT_EQ(utf8_to_cp1252("\U0001F600+1"), "?+1");  // beyond the BMP
}

TEST(Cp1252, InvalidUtf8BytesAreTakenAsWindows1252) {
    EXPECT_EQ(utf8_to_cp1252("\xF6"), "\xF6");  // a lone Latin-1 byte
    EXPECT_EQ(utf8_to_cp1252("\xC3"), "\xC3");  // truncated sequence
    EXPECT_EQ(utf8_to_cp1252("\xE2\x82x"), "\xE2\x82x");
    EXPECT_EQ(utf8_to_cp1252("\xC0\xAF"), "\xC0\xAF");          // overlong
    EXPECT_EQ(utf8_to_cp1252("\xED\xA0\x80"), "\xED\xA0\x80");  // surrogate
}

}  // namespace
}  // namespace schnittpunkt
