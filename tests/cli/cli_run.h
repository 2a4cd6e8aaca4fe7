#pragma once

#include <sys/resource.h>
#include <sys/types.h>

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

// Starts the program with the descriptors as its standard streams and, when given, limits on
// the size of the files it writes and on its address space; wait for it with wait_cli. The caller's
// descriptors are expected to be close-on-exec.
pid_t start_cli(const std::vector<std::string>& arguments, int in, int out, int err,
                rlim_t file_size_limit = RLIM_INFINITY, rlim_t memory_limit = RLIM_INFINITY);

// The exit status of a started program; -1 when it did not exit normally.
int wait_cli(pid_t child);

// A path for a file that the test may write, unique to this test process.
std::string scratch_path(std::string_view name);

}  // namespace schnittpunkt::testing
