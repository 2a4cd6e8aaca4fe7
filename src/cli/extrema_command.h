#pragma once

#include "cli/function_options.h"
#include "cli/range_options.h"

namespace CLI {
class App;
}

namespace schnittpunkt {

struct ExtremaCommand {
    RangeOptions range;
    FunctionOptions functions;
};

CLI::App* add_extrema_command(CLI::App& program, ExtremaCommand& command);

// Exit status 1 when a message or an incomplete list was written, else 0; 2 on a usage error.
int run_extrema_command(const ExtremaCommand& command);

}  // namespace schnittpunkt
