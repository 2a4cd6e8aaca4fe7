#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace schnittpunkt {

// Bytes [begin, end) of a text; empty (begin == end) for a place between characters.
struct TextSpan {
    size_t begin = 0;
    size_t end = 0;
    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

// Evaluates the text once more and finds where its message comes from: the token at which the
// final error code was recorded, or the ")" or "," left over after a parse without a code.
// The token is the one a reader would blame: the name of a function whose own check failed or
// that does not exist, the name of an unknown constant, the "(" a missing ")" leaves open, the
// operator that failed, otherwise the token the parser stood on (the last token when it stood
// at the end). Nothing when the text evaluates without a message, or nests too deep to parse.
std::optional<TextSpan> locate_error(std::string_view text);

}  // namespace schnittpunkt
