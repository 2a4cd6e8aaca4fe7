#pragma once

#include <string>
#include <string_view>

namespace schnittpunkt {

// The text of the difference whose zeros are the intersections: f1, f1-(f2), or -(f2) where f1
// is empty.
std::string difference_text(std::string_view f1, std::string_view f2);

}  // namespace schnittpunkt
