/*
 * Writes a usage error to stderr and hands back its exit status, so a caller can return the call
 * directly.
 */
#include "cli/usage.h"

#include <cstdio>
#include <string>

#include "messages/visible_text.h"

namespace schnittpunkt {

int usage_error(std::string_view command, std::string_view message) {
    std::string program = "schnittpunkt-cli";
    // The extended name is used twice, as the prefix and in the help line.
    if (!command.empty()) program.append(" ").append(command);
    const std::string text =
        program + ": " + visible_text(message) + "\nHilfe: " + program + " --help\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
    return kExitUsage;
}

}  // namespace schnittpunkt
