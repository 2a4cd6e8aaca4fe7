#include "expr/tokenizer.h"

#include <array>
#include <cstdint>

namespace schnittpunkt {
namespace {

enum CharClass : uint8_t {
    kOperator = 1,    // "<=<>=+-*/:^),"
    kRelational = 2,  // "<", "=", ">"
    kLetter = 4,      // a-z
    kDigit = 8,       // 0-9
    kHexDigit = 16,   // 0-9, a-f
    kCapital = 32,    // A-Z and 0xC0-0xDE, the bytes lower_case raises
};

constexpr std::array<uint8_t, 256> make_char_classes() {
    std::array<uint8_t, 256> classes{};
    for (const char c : std::string_view("<=<>=+-*/:^),"))
        classes[static_cast<uint8_t>(c)] |= kOperator;
    for (const char c : std::string_view("<=>")) classes[static_cast<uint8_t>(c)] |= kRelational;
    for (char c = 'a'; c <= 'z'; ++c) classes[static_cast<uint8_t>(c)] |= kLetter;
    for (char c = '0'; c <= '9'; ++c) classes[static_cast<uint8_t>(c)] |= kDigit | kHexDigit;
    for (char c = 'a'; c <= 'f'; ++c) classes[static_cast<uint8_t>(c)] |= kHexDigit;
    for (char c = 'A'; c <= 'Z'; ++c) classes[static_cast<uint8_t>(c)] |= kCapital;
    for (int c = 0xC0; c <= 0xDE; ++c) classes[c] |= kCapital;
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

Token TokenScan::next() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    if (pos_ >= text_.size()) return {};
    TokenKind kind;
    const size_t start = pos_;
    pos_ += scan_token(text_, start, kind);
    return {text_.substr(start, pos_ - start), kind};
}

// The tokens one after the other by the one scanning rule, noting the nesting and capitals on
// the way.
void tokenize(std::string_view text, TokenList& list) {
    list.reset(text.size());
    Token* out = list.tokens_.data();
    int32_t depth = 0;
    int32_t deepest = 0;
    bool capital = false;
    size_t index = 0;
    for (;;) {
        while (index < text.size() && text[index] == ' ') ++index;
        if (index >= text.size()) break;
        TokenKind kind;
        const size_t length = scan_token(text, index, kind);
        const char first = text[index];
        if (first == '(') {
            if (++depth > deepest) deepest = depth;
        } else if (first == ')') {
            if (depth > 0) --depth;
        } else if (kind == TokenKind::Other &&
                   (kCharClasses[static_cast<uint8_t>(first)] & kCapital)) {
            capital = true;
        }
        *out++ = Token(text.substr(index, length), kind);
        index += length;
    }
    list.count_ = static_cast<size_t>(out - list.tokens_.data());
    list.deepest_ = deepest;
    list.has_capital_ = capital;
}

TokenList tokenize(std::string_view text) {
    TokenList list;
    tokenize(text, list);
    return list;
}

}  // namespace schnittpunkt
