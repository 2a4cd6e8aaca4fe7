#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace schnittpunkt {

enum class TokenKind : int32_t {
    Other = 0,       // any other single character, and the empty end marker
    Operator = 1,    // one of "<=<>=+-*/:^)," or two adjoining characters of "<=>"
    Digits = 2,      // a run of decimal digits
    HexLiteral = 3,  // "$" and the hexadecimal digits after it
    Identifier = 4,  // a letter and the letters and digits after it
};

// What the parser asks of a token, worked out once when it is cut, so that the parser levels
// test a bit instead of comparing texts.
enum TokenRole : uint8_t {
    kRoleRelational = 1,    // occurs in "<=<>=": "<", "=", ">", "<=", "=<", "<>", ">="
    kRoleSign = 2,          // "+" or "-"
    kRoleTermOperator = 4,  // "*", "/" or ":"
    kRoleOperatorText =
        8,          // occurs in "<=<>=+-*/:^),": every one-character operator, the pairs above
    kRoleEnd = 16,  // the empty end marker
};

namespace detail {

constexpr uint8_t role_of_character(char c) {
    switch (c) {
        case '<':
        case '=':
        case '>':
            return kRoleRelational | kRoleOperatorText;
        case '+':
        case '-':
            return kRoleSign | kRoleOperatorText;
        case '*':
        case '/':
        case ':':
            return kRoleTermOperator | kRoleOperatorText;
        case '^':
        case ')':
        case ',':
            return kRoleOperatorText;
        default:
            return 0;
    }
}

constexpr std::array<uint8_t, 256> kCharacterRoles = [] {
    std::array<uint8_t, 256> roles{};
    for (int c = 0; c < 256; ++c) roles[c] = role_of_character(static_cast<char>(c));
    return roles;
}();

// "=<" passes, "==", "=>", "<<", ">>" and "><" do not.
constexpr bool is_admitted_pair(std::string_view text) {
    return text == "<=" || text == "=<" || text == "<>" || text == ">=";
}

constexpr uint8_t role_of(std::string_view text, TokenKind kind) {
    if (text.empty()) return kRoleEnd;
    if (text.size() == 1) return kCharacterRoles[static_cast<unsigned char>(text[0])];
    if (kind == TokenKind::Operator && is_admitted_pair(text)) {
        return kRoleRelational | kRoleOperatorText;
    }
    return 0;
}

}  // namespace detail

// One lexical unit; the text is a view into the scanned text, empty only for the end marker.
struct Token {
    constexpr Token() = default;
    constexpr Token(std::string_view text_, TokenKind kind_)
        : text(text_),
          kind(kind_),
          single(text_.size() == 1 ? text_[0] : '\0'),
          role(detail::role_of(text_, kind_)) {}

    std::string_view text;
    TokenKind kind = TokenKind::Other;
    char single = '\0';       // the character of a one-character token, '\0' for longer ones
    uint8_t role = kRoleEnd;  // TokenRole bits
};

// The tokens of one text of length L, in 2L + 1 slots: the tokens first, end markers after them.
// Only the tokens are stored; every slot behind them reads as an end marker, so the parser may
// step past the end without any bounds of its own.
class TokenList {
  public:
    // Empties the list for a text of the given length, keeping the storage for the next text.
    void reset(size_t text_length) {
        if (tokens_.size() < text_length) tokens_.resize(text_length);
        count_ = 0;
        slot_count_ = 2 * text_length + 1;
        deepest_ = 0;
        has_capital_ = false;
    }
    // Room for the tokens of a text of this length (never more tokens than characters).
    void reserve(size_t text_length) {
        if (tokens_.size() < text_length) tokens_.resize(text_length);
    }

    const Token& operator[](size_t slot) const {
        return slot < count_ ? tokens_[slot] : kEndMarker;
    }
    size_t size() const { return slot_count_; }
    size_t token_count() const { return count_; }

    // The deepest nesting of "(" tokens, each ")" token closing one level but never below 0.
    int32_t deepest_nesting() const { return deepest_; }
    // Whether a token is a byte that lower_case raises (A-Z, 0xC0-0xDE, never part of a longer
    // token): then the text was not lower-cased.
    bool has_capital() const { return has_capital_; }

  private:
    friend void tokenize(std::string_view text, TokenList& list);

    static constexpr Token kEndMarker{};
    std::vector<Token> tokens_;  // never shrinks; the first count_ hold the tokens
    size_t count_ = 0;
    size_t slot_count_ = 0;
    int32_t deepest_ = 0;
    bool has_capital_ = false;
};

}  // namespace schnittpunkt
