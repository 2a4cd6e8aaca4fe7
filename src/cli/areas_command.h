#pragma once

#include "cli/function_options.h"
#include "cli/range_options.h"

namespace CLI {
class App;
}

namespace schnittpunkt {

struct AreasCommand {
    RangeOptions range;
    FunctionOptions functions;
};

CLI::App* add_areas_command(CLI::App& program, AreasCommand& command);

// Exit status 1 when a message or "Achtung!!!" note was shown or the Summe has no value, else
// 0; 2 on a usage error.
int run_areas_command(const AreasCommand& command);

}  // namespace schnittpunkt
