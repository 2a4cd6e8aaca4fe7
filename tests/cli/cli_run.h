#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace schnittpunkt::testing {

struct CliResult {
    int status = -1;  // the exit status; -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// Runs the real schnittpunkt-cli with the arguments and the given standard input; each
// environment entry "NAME=value" replaces or adds that variable.
CliResult run_cli(const std::vector<std::string>& arguments, std::string_view input = {},
                  const std::vector<std::string>& environment = {});

// A path for a file that the test may write, unique to this test process.
std::string scratch_path(std::string_view name);

}  // namespace schnittpunkt::testing
