#pragma once

#include <string_view>

namespace schnittpunkt {

constexpr int kExitUsage = 2;

// How a usage error says that an option has no value.
constexpr std::string_view kMissingValue = "fehlt ihr Wert";

// Prints a usage error (German, UTF-8) and where to find help; returns kExitUsage.
// An empty command means the program as a whole.
int usage_error(std::string_view command, std::string_view message);

}  // namespace schnittpunkt
