#pragma once

#include <string>
#include <string_view>

namespace schnittpunkt {

// lower_case into a buffer the caller keeps (no allocation once it has grown to fit).
void lower_case_into(std::string_view text, std::string& out);

}  // namespace schnittpunkt
