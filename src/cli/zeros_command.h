#pragma once

#include <string>

#include "cli/function_options.h"
#include "cli/range_options.h"

namespace CLI {
class App;
}

namespace schnittpunkt {

struct ZerosCommand {
    std::string width = "550";  // the plot's width at the smallest window
    RangeOptions range;
    FunctionOptions functions;
};

CLI::App* add_zeros_command(CLI::App& program, ZerosCommand& command);

// Exit status 1 when a message was shown, else 0; 2 on a usage error.
int run_zeros_command(const ZerosCommand& command);

}  // namespace schnittpunkt
