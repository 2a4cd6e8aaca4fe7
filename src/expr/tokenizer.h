#pragma once

#include <string_view>

#include "expr/token.h"

namespace schnittpunkt {

// The next token of the scan kept in EvalContext. A non-empty text starts a new scan of it (the
// caller keeps it alive until the scan ends); an empty text continues. The end of the text gives
// the empty end marker, again and again. The token's text is a view into the scanned text.
Token next_token(std::string_view text);

// Cuts an already lower-cased text into tokens: 2 * text.size() + 1 slots, end markers behind
// the tokens. The tokens view into text.
void tokenize(std::string_view text, TokenList& list);
TokenList tokenize(std::string_view text);

// The same tokens, leaving the scan of EvalContext as it was: for looking at a text that is not
// being evaluated (the remembered expression, when it is set).
void cut_tokens(std::string_view text, TokenList& list);

// The same tokens one at a time, without a list and leaving the scan of EvalContext alone; the
// end of the text gives the empty end marker.
class TokenScan {
  public:
    explicit TokenScan(std::string_view text) : text_(text) {}
    Token next();

  private:
    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace schnittpunkt
