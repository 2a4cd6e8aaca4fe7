#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "expr/token.h"
#include "expr/tokenizer.h"

namespace schnittpunkt {

// The tokens of a lower-cased expression one after the other, as the grammar meets them (it
// never looks back), each marked where it stands as the variable: no token list is kept. The
// variable's token stands for the "(" number ")" written in its place and looks like its "(";
// stepping past that "(" (into the number, which the program does not follow) is noted. Given
// a point text, the tokens of that text stand in the variable's place instead, as in the text
// with the number written in (its "(" and ")" join no neighbouring token).
class TokenStream {
  public:
    TokenStream(std::string_view text, std::span<const uint32_t> variable_positions,
                std::string_view point = {})
        : text_(text), positions_(variable_positions), point_(point), scan_(text), point_scan_({}) {
        if (!text_.empty()) take(scan_.next());
    }

    bool at_variable() const { return variable_; }
    const Token& look() const { return variable_ ? kOpen : current_; }
    const Token& current() const { return current_; }
    bool is(char c) const { return look().single == c; }
    bool has_role(uint8_t role) const { return !variable_ && (current_.role & role) != 0; }

    // Past one token; past the "(" of a written number the parser would read inside it.
    void advance() {
        if (variable_) steps_into_number_ = true;
        skip_variable();
    }
    // Past the variable as a whole operand (or past any token).
    void skip_variable() {
        if (in_point_) {
            current_ = point_scan_.next();
            if (!current_.text.empty()) return;
            in_point_ = false;
        }
        if (!text_.empty()) take(scan_.next());
    }
    bool steps_into_number() const { return steps_into_number_; }

  private:
    static constexpr Token kOpen{"(", TokenKind::Other};

    void take(const Token& token) {
        current_ = token;
        variable_ = token.kind == TokenKind::Identifier && next_ < positions_.size() &&
                    static_cast<size_t>(token.text.data() - text_.data()) == positions_[next_];
        if (variable_) ++next_;
        if (variable_ && !point_.empty()) {
            variable_ = false;
            in_point_ = true;
            point_scan_ = TokenScan(point_);
            current_ = point_scan_.next();
        }
    }

    std::string_view text_;
    std::span<const uint32_t> positions_;
    std::string_view point_;
    TokenScan scan_;
    TokenScan point_scan_;
    size_t next_ = 0;
    Token current_;
    bool variable_ = false;
    bool in_point_ = false;
    bool steps_into_number_ = false;
};

}  // namespace schnittpunkt
