#include "expr/tokenizer.h"

#include <array>
#include <cstdint>

#include "expr/eval_context.h"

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

Token TokenScan::next() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    if (pos_ >= text_.size()) return {};
    TokenKind kind;
    const size_t start = pos_;
    pos_ += scan_token(text_, start, kind);
    return {text_.substr(start, pos_ - start), kind};
}

namespace {

uint8_t class_of(char c) {
    return kCharClasses[static_cast<uint8_t>(c)];
}

const char* skip_run(const char* p, const char* end, uint8_t mask) {
    while (p < end && (class_of(*p) & mask) != 0) ++p;
    return p;
}

}  // namespace

// scan_token's steps in one pass over the text, writing each token straight into the list's
// storage and noting the nesting and capitals on the way.
void cut_tokens(std::string_view text, TokenList& list) {
    list.reset(text.size());
    if (text.empty()) return;
    const char* p = text.data();
    const char* const end = p + text.size();
    Token* out = list.tokens_.data();
    int32_t depth = 0;
    int32_t deepest = 0;
    bool capital = false;
    for (;;) {
        while (p < end && *p == ' ') ++p;
        if (p == end) break;
        const char* const start = p++;
        const char first = *start;
        const uint8_t first_class = class_of(first);
        TokenKind kind = TokenKind::Other;
        if (first_class & kOperator) {
            kind = TokenKind::Operator;
            // Two relational characters always join, but never three.
            if ((first_class & kRelational) && p < end && (class_of(*p) & kRelational)) ++p;
            if (first == ')' && depth > 0) --depth;
        } else if (first_class & kLetter) {
            kind = TokenKind::Identifier;
            // An "e" before a digit is an exponent mark of its own: "2e5" is "2", "e", "5".
            if (!(first == 'e' && p < end && (class_of(*p) & kDigit)))
                p = skip_run(p, end, kLetter | kDigit);
        } else if (first_class & kDigit) {
            kind = TokenKind::Digits;
            p = skip_run(p, end, kDigit);
        } else if (first == '$') {
            kind = TokenKind::HexLiteral;
            p = skip_run(p, end, kHexDigit);
        } else if (first == '(') {
            if (++depth > deepest) deepest = depth;
        } else if (first_class & kCapital) {
            capital = true;
        }
        const std::string_view token_text(start, static_cast<size_t>(p - start));
        out->text = token_text;
        out->kind = kind;
        if (token_text.size() == 1) {
            out->single = first;
            out->role = detail::kCharacterRoles[static_cast<uint8_t>(first)];
        } else {
            out->single = '\0';
            out->role = detail::role_of(token_text, kind);
        }
        ++out;
    }
    list.count_ = static_cast<size_t>(out - list.tokens_.data());
    list.depth_ = depth;
    list.deepest_ = deepest;
    list.has_capital_ = capital;
}

void tokenize(std::string_view text, TokenList& list) {
    cut_tokens(text, list);
    // An empty text has no token; the scan of the previous text stays where it ended.
    if (text.empty()) return;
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
