#pragma once

#include <optional>

namespace CLI {
class App;
}

namespace schnittpunkt {

// The program's top level: its help, --version, exactly one command, and an option given twice
// counting with its last value.
void set_up_program(CLI::App& program);

// Parses the command line. std::nullopt when the selected command is to run; otherwise the exit
// status, after printing the help, the version or the usage error.
std::optional<int> parse_command_line(CLI::App& program, int argc, char** argv);

// The process around a run: the environment's locale in force, a closed pipe or a file-size
// limit coming back as a failed write, and a failed standard stream ending with its message and
// the input/output exit status.
int run_program(int argc, char** argv, int (*run)(int, char**));

}  // namespace schnittpunkt
