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

uint8_t class_of(char c) {
    return kCharClasses[static_cast<uint8_t>(c)];
}

const char* skip_class(const char* p, const char* end, uint8_t mask) {
    while (p < end && (class_of(*p) & mask) != 0) ++p;
    return p;
}

// The one scanning rule: the end of the token that starts at start (before end), and its kind,
// classified in this order: operator, letter, digit, "$", anything else.
[[gnu::always_inline]] inline const char* scan_token(const char* start, const char* end,
                                                     TokenKind& kind) {
    const uint8_t first = class_of(*start);
    const char* p = start + 1;
    kind = TokenKind::Other;
    if (first & kOperator) {
        kind = TokenKind::Operator;
        // Two relational characters always join, but never three.
        if ((first & kRelational) && p < end && (class_of(*p) & kRelational)) ++p;
    } else if (first & kLetter) {
        kind = TokenKind::Identifier;
        // An "e" before a digit is an exponent mark of its own: "2e5" is "2", "e", "5".
        if (!(*start == 'e' && p < end && (class_of(*p) & kDigit))) {
            p = skip_class(p, end, kLetter | kDigit);
        }
    } else if (first & kDigit) {
        kind = TokenKind::Digits;
        p = skip_class(p, end, kDigit);
    } else if (*start == '$') {
        kind = TokenKind::HexLiteral;
        p = skip_class(p, end, kHexDigit);
    }
    return p;
}

// The token's fields straight from the scan: a one-character token's role from the table.
[[gnu::always_inline]] inline void write_token(Token& out, const char* start, const char* end,
                                               TokenKind kind) {
    const std::string_view text(start, static_cast<size_t>(end - start));
    out.text = text;
    out.kind = kind;
    if (text.size() == 1) {
        out.single = *start;
        out.role = detail::kCharacterRoles[static_cast<uint8_t>(*start)];
    } else {
        out.single = '\0';
        out.role = detail::role_of(text, kind);
    }
}

}  // namespace

Token TokenScan::next() {
    const char* const end = text_.data() + text_.size();
    const char* p = text_.data() + pos_;
    while (p < end && *p == ' ') ++p;
    Token token;
    if (p < end) {
        TokenKind kind;
        const char* const token_end = scan_token(p, end, kind);
        write_token(token, p, token_end, kind);
        p = token_end;
    }
    pos_ = static_cast<size_t>(p - text_.data());
    return token;
}

// The tokens one after the other by the one scanning rule, noting the nesting and capitals on
// the way.
void tokenize(std::string_view text, TokenList& list) {
    list.reset(text.size());
    const char* p = text.data();
    const char* const end = p + text.size();
    Token* out = list.tokens_.data();
    int32_t depth = 0;
    int32_t deepest = 0;
    bool capital = false;
    for (;;) {
        while (p < end && *p == ' ') ++p;
        if (p == end) break;
        TokenKind kind;
        const char* const token_end = scan_token(p, end, kind);
        const char first = *p;
        if (first == '(') {
            if (++depth > deepest) deepest = depth;
        } else if (first == ')') {
            if (depth > 0) --depth;
        } else if (kind == TokenKind::Other && (class_of(first) & kCapital)) {
            capital = true;
        }
        write_token(*out++, p, token_end, kind);
        p = token_end;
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
