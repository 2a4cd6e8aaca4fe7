#pragma once

#include <string>

#include "cli/function_options.h"

namespace CLI {
class App;
}

namespace schnittpunkt {

struct IntegralCommand {
    std::string from = "-10";
    std::string to = "10";
    FunctionOptions functions;
};

CLI::App* add_integral_command(CLI::App& program, IntegralCommand& command);

// Exit status 1 when the integral has no value (a message on stderr), else 0; 2 on a usage
// error.
int run_integral_command(const IntegralCommand& command);

}  // namespace schnittpunkt
