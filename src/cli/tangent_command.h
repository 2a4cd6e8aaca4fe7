#pragma once

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace schnittpunkt {

struct TangentCommand {
    std::vector<std::string> arguments;  // X and F, UTF-8
};

CLI::App* add_tangent_command(CLI::App& program, TangentCommand& command);

// Exit status 1 when there is no tangent line (a message on stderr), else 0; 2 on a usage error.
int run_tangent_command(const TangentCommand& command);

}  // namespace schnittpunkt
