#include "cli/program.h"

#include <clocale>
#include <csignal>
#include <cstdio>
#include <new>
#include <string>
#include <string_view>

#include "cli/io_failure.h"

namespace schnittpunkt {

int run_program(int argc, char** argv, int (*run)(int, char**)) {
    // The environment's locale is in force, as in the window; every number text is written and
    // read independently of it.
    std::setlocale(LC_ALL, "");
    // Without these a closed pipe or a file-size limit would kill the process instead of
    // failing the write that the program then reports.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        return run(argc, argv);
    } catch (const IoFailure& failure) {
        if (!failure.message().empty()) {
            const std::string line = failure.message() + "\n";
            std::fwrite(line.data(), 1, line.size(), stderr);
        }
        return kExitIo;
    } catch (const std::bad_alloc&) {
        static constexpr std::string_view kLine = "schnittpunkt-cli: kein Speicher\n";
        std::fwrite(kLine.data(), 1, kLine.size(), stderr);
        return 1;
    }
}

}  // namespace schnittpunkt
