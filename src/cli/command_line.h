#pragma once

#include <optional>
#include <string_view>

namespace CLI {
class App;
class Validator;
}  // namespace CLI

namespace schnittpunkt {

// The programs' command lines through CLI11: the top level, the German help and usage errors,
// and the check of a value.

// The program's top level: its help, --version, exactly one command, and an option given twice
// counting with its last value.
void set_up_program(CLI::App& program);

// Parses the command line. std::nullopt when the selected command is to run; otherwise the exit
// status, after printing the help, the version or the usage error.
std::optional<int> parse_command_line(CLI::App& program, int argc, char** argv);

// Makes --help of this command print the given German text (UTF-8) instead of CLI11's own.
void use_help_text(CLI::App& command, std::string_view text);

// The check of every option that takes a value: the value is there. An empty value
// ("--x-max=") or the next option taken as the value ("--x-max= --y-max=1") is a usage error.
const CLI::Validator& value_given();

}  // namespace schnittpunkt
