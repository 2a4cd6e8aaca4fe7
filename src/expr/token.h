#pragma once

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

// One lexical unit; the text is a view into the scanned text, empty only for the end marker.
struct Token {
    constexpr Token() = default;
    constexpr Token(std::string_view text_, TokenKind kind_) : text(text_), kind(kind_) {}

    std::string_view text;
    TokenKind kind = TokenKind::Other;
};

// The tokens of one text of length L, in 2L + 1 slots: the tokens first, end markers after them.
// Only the tokens are stored; every slot behind them reads as an end marker, so the parser may
// step past the end without any bounds of its own.
class TokenList {
public:
    // Empties the list for a text of the given length, keeping the storage for the next text.
    void reset(size_t text_length) {
        tokens_.clear();
        slot_count_ = 2 * text_length + 1;
        depth_ = deepest_ = 0;
        has_capital_ = false;
    }
    void push_back(const char* text, size_t size, TokenKind kind) {
        tokens_.emplace_back(std::string_view(text, size), kind);
        if (size == 1) note_character(*text);
    }
    // Room for the tokens of a text of this length (never more tokens than characters).
    void reserve(size_t text_length) { tokens_.reserve(text_length); }

    const Token& operator[](size_t slot) const {
        return slot < tokens_.size() ? tokens_[slot] : kEndMarker;
    }
    size_t size() const { return slot_count_; }
    size_t token_count() const { return tokens_.size(); }

    // The deepest nesting of "(" tokens, each ")" token closing one level but never below 0.
    int32_t deepest_nesting() const { return deepest_; }
    // Whether a token is a byte that lower_case raises (A-Z, 0xC0-0xDE, never part of a longer
    // token): then the text was not lower-cased.
    bool has_capital() const { return has_capital_; }

private:
    void note_character(char c) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '(') {
            if (++depth_ > deepest_) deepest_ = depth_;
        } else if (c == ')') {
            if (depth_ > 0) --depth_;
        } else if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE)) {
            has_capital_ = true;
        }
    }

    static constexpr Token kEndMarker{};
    std::vector<Token> tokens_;
    size_t slot_count_ = 0;
    int32_t depth_ = 0;
    int32_t deepest_ = 0;
    bool has_capital_ = false;
};

}  // namespace schnittpunkt
