#include "functions/variable_occurrences.h"

#include "expr/lower_case.h"
#include "expr/token.h"
#include "expr/tokenizer.h"

namespace schnittpunkt {

void find_variable_occurrences(std::string_view expression, std::string_view variable,
                               std::vector<size_t>& positions) {
    positions.clear();
    if (variable.empty()) return;
    std::string lowered;
    lower_case_into(expression, lowered);
    TokenList tokens;
    cut_tokens(lowered, tokens);
    for (size_t i = 0; i < tokens.token_count(); ++i) {
        const Token& token = tokens[i];
        if (token.kind != TokenKind::Identifier || token.text.size() != variable.size()) continue;
        const auto position = static_cast<size_t>(token.text.data() - lowered.data());
        if (expression.substr(position, variable.size()) == variable) positions.push_back(position);
    }
}

}  // namespace schnittpunkt
