/*
 * Builds the text of f1 minus f2, bracketing f2 so that all of it is subtracted.
 */
#include "roots/difference_text.h"

namespace schnittpunkt {

std::string difference_text(std::string_view f1, std::string_view f2) {
    std::string d(f1);
    if (!f2.empty()) {
        d += "-(";
        d += f2;
        d += ")";
    }
    return d;
}

}  // namespace schnittpunkt
