#pragma once

#include <string_view>

namespace CLI {
class App;
}

namespace schnittpunkt {

// Makes --help of this command print the given German text (UTF-8) instead of CLI11's own.
void use_help_text(CLI::App& command, std::string_view text);

}  // namespace schnittpunkt
