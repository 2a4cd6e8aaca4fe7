#include "expr/tokenizer.h"

#include <array>
#include <cstdint>

#include "expr/eval_context.h"

namespace schnittpunkt {
namespace {

enum CharClass : uint8_t {
    kOperator = 1,     // "<=<>=+-*/:^),"
    kRelational = 2,   // "<", "=", ">"
    kLetter = 4,       // a-z
    kDigit = 8,        // 0-9
    kHexDigit = 16,    // 0-9, a-f
};

constexpr std::array<uint8_t, 256> make_char_classes() {
    std::array<uint8_t, 256> classes{};
    for (const char c : std::string_view("<=<>=+-*/:^),")) classes[static_cast<uint8_t>(c)] |= kOperator;
    for (const char c : std::string_view("<=>")) classes[static_cast<uint8_t>(c)] |= kRelational;
    for (char c = 'a'; c <= 'z'; ++c) classes[static_cast<uint8_t>(c)] |= kLetter;
    for (char c = '0'; c <= '9'; ++c) classes[static_cast<uint8_t>(c)] |= kDigit | kHexDigit;
    for (char c = 'a'; c <= 'f'; ++c) classes[static_cast<uint8_t>(c)] |= kHexDigit;
    return classes;
}

constexpr std::array<uint8_t, 256> kCharClasses = make_char_classes();

bool has_class(std::string_view text, size_t index, uint8_t mask) {
    return index < text.size() && (kCharClasses[static_cast<uint8_t>(text[index])] & mask) != 0;
}

size_t skip_class(std::string_view text, size_t index, uint8_t mask) {
    while (has_class(text, index, mask)) ++index;
    return index;
}

// The length of the token that starts with the character at start, and its kind (classified in
// this order: operator, letter, digit, "$", anything else).
inline size_t scan_token(std::string_view text, size_t start, TokenKind& kind) {
    const uint8_t first = kCharClasses[static_cast<uint8_t>(text[start])];
    size_t end = start + 1;
    kind = TokenKind::Other;
    if (first & kOperator) {
        kind = TokenKind::Operator;
        // Two relational characters always join, but never three.
        if ((first & kRelational) && has_class(text, end, kRelational)) ++end;
    } else if (first & kLetter) {
        kind = TokenKind::Identifier;
        // An "e" before a digit is an exponent mark of its own: "2e5" is "2", "e", "5".
        if (!(text[start] == 'e' && has_class(text, end, kDigit))) {
            end = skip_class(text, end, kLetter | kDigit);
        }
    } else if (first & kDigit) {
        kind = TokenKind::Digits;
        end = skip_class(text, end, kDigit);
    } else if (text[start] == '$') {
        kind = TokenKind::HexLiteral;
        end = skip_class(text, end, kHexDigit);
    }
    return end - start;
}

}  // namespace

Token next_token(std::string_view text) {
    EvalContext& context = eval_context();
    if (!text.empty()) {
        context.scan_text = text;
        context.scan_pos = 1;
    }
    const std::string_view scan = context.scan_text;
    if (context.scan_pos < 1) context.scan_pos = 1;
    size_t index = static_cast<size_t>(context.scan_pos) - 1;
    while (index < scan.size() && scan[index] == ' ') ++index;
    if (index >= scan.size()) {
        // Beyond the end the position still advances by one, as for any character taken.
        context.scan_pos = static_cast<int32_t>(scan.size()) + 2;
        return {};
    }
    TokenKind kind;
    const size_t length = scan_token(scan, index, kind);
    context.scan_pos = static_cast<int32_t>(index + length) + 1;
    return {scan.substr(index, length), kind};
}

void tokenize(std::string_view text, TokenList& list) {
    list.reset(text.size());
    // An empty text has no token; the scan of the previous text stays where it ended.
    if (text.empty()) return;
    // next_token's steps in one loop, without a round trip through the shared scan state per
    // token; the scan state ends as next_token leaves it at the end of the text.
    size_t index = 0;
    for (;;) {
        while (index < text.size() && text[index] == ' ') ++index;
        if (index >= text.size()) break;
        TokenKind kind;
        const size_t length = scan_token(text, index, kind);
        list.push_back(text.data() + index, length, kind);
        index += length;
    }
    EvalContext& context = eval_context();
    context.scan_text = text;
    context.scan_pos = static_cast<int32_t>(text.size()) + 2;
}

TokenList tokenize(std::string_view text) {
    TokenList list;
    tokenize(text, list);
    return list;
}

}  // namespace schnittpunkt
