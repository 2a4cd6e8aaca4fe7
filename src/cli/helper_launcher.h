#pragma once

#include <string_view>

namespace schnittpunkt {

// Drawing needs Qt and the search Arb, which eval and at must not load: plot, and the search
// and analysis commands, run in helper programs that lie beside the installed command, at a
// path relative to it. The command line is handed over unchanged; the helper checks it and
// reports its own usage errors.
struct HelperProgram {
    std::string_view command;  // "plot", as the messages name the command
    const char* relative_path;
    std::string_view name;  // the helper in the messages, "das Zeichenprogramm"
};

HelperProgram plot_helper();
HelperProgram analysis_helper(std::string_view command);  // the search and the analysis

// Runs the helper and waits for it: its exit status, or a German message and 1 (3 when it
// cannot be started) for whatever else ended it; a SIGTERM, SIGHUP or SIGINT reaches the helper
// and then ends this program too.
int launch_helper(const HelperProgram& helper, int argc, char** argv);

}  // namespace schnittpunkt
