#pragma once

#include <string>
#include <vector>

namespace schnittpunkt {

// The bounds and the step as texts, as in the window's table (a decimal comma is accepted);
// absent ones read as the usual view and a tenth of it.
struct TableCommand {
    std::string from = "-10";
    std::string to = "10";
    std::string step;                    // empty: a tenth of to - from
    bool derivatives = false;            // f1'(x), f2'(x) after the values
    std::vector<std::string> functions;  // F1 [F2], UTF-8
};

// Exit status 1 when a message was shown, else 0; 2 on a usage error.
int run_table_command(const TableCommand& command);

}  // namespace schnittpunkt
