/*
 * Checks the conversion between Qt's UTF-16 text and the engine's Windows-1252 bytes. Texts that
 * both sides can hold are converted in both directions. Those with characters Windows-1252 lacks
 * are tested only towards bytes, since a "?" cannot be turned back, and bytes without a character
 * only towards text.
 */
#include "ui/engine_text.h"

#include <gtest/gtest.h>

#include <ostream>

// Failures show the text, not the object's bytes.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << text.toStdString();
}

namespace schnittpunkt {
namespace {

struct TextCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    QString text;       // as Qt holds it
    std::string bytes;  // as the engine holds it
};

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}

class EngineTextBothWays : public testing::TestWithParam<TextCase> {};

TEST_P(EngineTextBothWays, ConvertsExactly) {
    EXPECT_EQ(to_engine_text(GetParam().text), GetParam().bytes);
    EXPECT_EQ(from_engine_text(GetParam().bytes), GetParam().text);
}

// The bytes 80 to 9F are where Windows-1252 departs from Latin-1: the euro sign is U+20AC but byte
// 80. The umlaut literal is split before its last "e", because a hex escape takes every hex digit
// that follows.
INSTANTIATE_TEST_SUITE_P(
    Texts, EngineTextBothWays,
    testing::Values(TextCase{"empty", QString(), ""},
                    TextCase{"ascii", QStringLiteral("x^2-(2)"), "x^2-(2)"},
                    TextCase{"umlauts", QStringLiteral("Ungültige Größe"),
                             "Ung\xFCltige Gr\xF6\xDF"
                             "e"},
                    TextCase{"high_controls", QStringLiteral("\u20AC\u2026\u0178"), "\x80\x85\x9F"},
                    TextCase{"latin1_top", QStringLiteral("\u00A0\u00FF"), "\xA0\xFF"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

class EngineTextToBytes : public testing::TestWithParam<TextCase> {};

TEST_P(EngineTextToBytes, ReplacesWhatWindows1252CannotHold) {
    EXPECT_EQ(to_engine_text(GetParam().text), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EngineTextToBytes,
    testing::Values(TextCase{"outside_latin1", QStringLiteral("a\u0100b"), "a?b"},
                    // A character outside the BMP is one "?", not one per UTF-16 unit.
                    TextCase{"astral", QString::fromUcs4(U"x\U0001F600"), "x?"},
                    TextCase{"unassigned_c1", QStringLiteral("\u0081"), "?"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(EngineText, UnassignedBytesShowAsReplacementCharacter) {
    // The five byte values to which Windows-1252 assigns no character.
    for (const char byte : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'}) {
        // Printed as a number, since the byte is no readable character; where char is signed, 81
        // shows as -127.
        EXPECT_EQ(from_engine_text(std::string(1, byte)), QString(QChar(0xFFFD))) << int(byte);
    }
}

}  // namespace
}  // namespace schnittpunkt
