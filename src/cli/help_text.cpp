/*
 * Replaces CLI11's generated help for one command by a fixed text, of which the formatter keeps
 * its own copy, so the caller's view need not outlive the call.
 */
#include "cli/help_text.h"

#include <CLI/CLI.hpp>
#include <string>

namespace schnittpunkt {

void use_help_text(CLI::App& command, std::string_view text) {
    command.set_help_flag("-h,--help");
    command.formatter_fn([help = std::string(text)](const CLI::App*, std::string,
                                                    CLI::AppFormatMode) { return help; });
}

}  // namespace schnittpunkt
