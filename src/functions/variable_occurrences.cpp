/*
 * Finds a variable in an expression by scanning a lower-cased copy for tokens and comparing the
 * original's bytes at the same place.
 */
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
    // Counted first, so that the list is sized once: a text may hold a variable every other byte.
    const auto each_occurrence = [&](auto found) {
        TokenScan tokens(lowered);
        for (Token token = tokens.next(); !token.text.empty(); token = tokens.next()) {
            if (token.kind != TokenKind::Identifier || token.text.size() != variable.size())
                continue;
            // The token's text points into lowered, so the difference is a byte offset; it fits
            // expression as well only while lower-casing keeps each byte in its place.
            const auto position = static_cast<size_t>(token.text.data() - lowered.data());
            if (expression.substr(position, variable.size()) == variable) found(position);
        }
    };
    size_t count = 0;
    each_occurrence([&](size_t) { ++count; });
    // A reused list gives back memory far beyond the need: capacity 100 is released for a count of
    // 10.
    if (positions.capacity() > 2 * count) positions = {};
    positions.reserve(count);
    each_occurrence([&](size_t position) { positions.push_back(position); });
}

}  // namespace schnittpunkt
