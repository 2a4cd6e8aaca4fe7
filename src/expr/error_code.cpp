/*
 * Turns an error code into its German message by indexing a constant table whose rows hold a text
 * and the side on which a detail joins it. error_message reads the detail from the process-wide
 * context and passes it to append_error_message, which does the lookup and writes to the caller's
 * string. A compile-time check keeps the table complete.
 */
#include "expr/error_code.h"

#include <array>

#include "expr/eval_context.h"

namespace schnittpunkt {
namespace {

enum class DetailPlace { None, After, Before };

struct MessageRow {
    // Holds its own separator, such as the final ": ", since the detail is joined without one.
    std::string_view text;
    DetailPlace detail;
};

// Indexed by code; the texts are Windows-1252 (0xFC is "ü", 0xDF is "ß").
constexpr std::array<MessageRow, kLastErrorCode + 1> kMessages = {{
    {"", DetailPlace::None},
    {"Syntaxfehler", DetailPlace::None},
    {"Operator fehlt", DetailPlace::None},
    {") fehlt", DetailPlace::None},
    {"( fehlt", DetailPlace::None},
    {"Unbekannter Operator: ", DetailPlace::After},
    {"Unbekannte Funktion: ", DetailPlace::After},
    {"Unbekannte Konstante: ", DetailPlace::After},
    {"Ung\xFC"
     "ltige Dezimalzahl",
     DetailPlace::None},
    {"Ung\xFC"
     "ltige Hexadezimalzahl",
     DetailPlace::None},
    {"(): Falsche Parameteranzahl", DetailPlace::Before},
    {"Negative Basis mit gebrochenem Exponenten", DetailPlace::None},
    {"Division durch Null", DetailPlace::None},
    {"Null hoch Null ist nicht definiert", DetailPlace::None},
    {"Quadratwurzel aus negativer Zahl", DetailPlace::None},
    {"Logarithmus aus Zahl <= 0", DetailPlace::None},
    {"Logarithmus zu Basis <= 0 oder 1", DetailPlace::None},
    {"(): Argument zu gro\xDF", DetailPlace::Before},
    {"Tan(): Argument = Pi/2 + i * Pi", DetailPlace::None},
    {"(): Abs(Argument) > 1", DetailPlace::Before},
    {"Ausdruck zu tief verschachtelt", DetailPlace::None},
}};

// Rows missing at the end would be zero-filled without a compile error, hence this test for empty
// texts; it cannot notice swapped rows.
constexpr bool every_code_has_its_message() {
    for (int32_t code = 1; code <= kLastErrorCode; ++code) {
        if (kMessages[code].text.empty()) return false;
    }
    return kMessages[0].text.empty();
}
static_assert(every_code_has_its_message(), "every error code needs its message");

}  // namespace

void append_error_message(std::string& out, int32_t code, std::string_view detail) {
    // Must precede the indexing; out stays unchanged for 0 too.
    if (code < 1 || code > kLastErrorCode) return;
    const MessageRow& row = kMessages[code];
    // With detail "sin", code 10 gives "sin(): Falsche Parameteranzahl", code 6 "Unbekannte
    // Funktion: sin".
    if (row.detail == DetailPlace::Before) out += detail;
    out += row.text;
    if (row.detail == DetailPlace::After) out += detail;
}

std::string error_message(int32_t code) {
    std::string text;
    // Read at call time, so a detail replaced since the error shows up here.
    append_error_message(text, code, eval_context().error_detail());
    return text;
}

}  // namespace schnittpunkt
