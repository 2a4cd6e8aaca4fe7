#pragma once

#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace schnittpunkt {

// F1 and F2 of a command that takes functions: as arguments, or each read from a file
// (--f1-file, --f2-file; "-" is standard input). The arguments fill the places the files
// leave, F1 first.
struct FunctionOptions {
    std::vector<std::string> arguments;  // UTF-8
    std::optional<std::string> f1_file;
    std::optional<std::string> f2_file;
};

// The engine's texts (Windows-1252) of F1 and F2; F2 is empty when it is not given.
struct FunctionTexts {
    std::string f1;
    std::string f2;
};

void add_function_options(CLI::App& command, FunctionOptions& options);

// Reads the files and takes the arguments. std::nullopt after a usage error, printed with the
// command's name and with `status` set; a file that cannot be read throws IoFailure.
std::optional<FunctionTexts> function_texts(const FunctionOptions& options, const char* command,
                                            int& status);

}  // namespace schnittpunkt
