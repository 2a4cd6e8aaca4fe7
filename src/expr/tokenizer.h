#pragma once

#include <string_view>

#include "expr/token.h"

namespace schnittpunkt {

// Cuts an already lower-cased text into tokens: 2 * text.size() + 1 slots, end markers behind
// the tokens. The tokens view into text.
void tokenize(std::string_view text, TokenList& list);
TokenList tokenize(std::string_view text);

// The same tokens one at a time, without a list; the end of the text gives the empty end
// marker, again and again. Both cut by one scanning rule.
class TokenScan {
  public:
    explicit TokenScan(std::string_view text) : text_(text) {}
    Token next();

  private:
    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace schnittpunkt
