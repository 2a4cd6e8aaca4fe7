#include "roots/cell_text.h"

#include <charconv>

namespace schnittpunkt {

std::string cell_text(double value) {
    // 309 integer digits of the largest double, the point, ten decimals and a sign fit.
    char buffer[352];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 10);
    return std::string(buffer, result.ptr);
}

}  // namespace schnittpunkt
