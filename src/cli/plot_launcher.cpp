#include "cli/plot_launcher.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/io_failure.h"

namespace schnittpunkt {
namespace {

// The helper's path: SCHNITTPUNKT_PLOT_HELPER relative to the directory of this program, both
// in the build tree and where the package installs them.
std::string helper_path() {
    std::string self(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", self.data(), self.size());
    if (length <= 0 || static_cast<size_t>(length) >= self.size()) return SCHNITTPUNKT_PLOT_HELPER;
    self.resize(static_cast<size_t>(length));
    return self.substr(0, self.rfind('/') + 1) + SCHNITTPUNKT_PLOT_HELPER;
}

}  // namespace

CLI::App* add_plot_launcher(CLI::App& program) {
    CLI::App* plot =
        program.add_subcommand("plot", "die Darstellung als PNG-Bild oder SVG-Grafik schreiben");
    // Everything after "plot", its help included, is the helper's to read.
    plot->set_help_flag();
    plot->allow_extras();
    plot->prefix_command();
    return plot;
}

int launch_plot(int argc, char** argv) {
    const std::string helper = helper_path();
    std::vector<char*> arguments(argv, argv + argc);
    arguments.push_back(nullptr);
    arguments[0] = const_cast<char*>(helper.c_str());
    ::execv(helper.c_str(), arguments.data());
    const std::string message = "schnittpunkt-cli plot: das Zeichenprogramm \"" + helper +
                                "\" kann nicht gestartet werden: " + german_reason(errno) + "\n";
    std::fwrite(message.data(), 1, message.size(), stderr);
    return kExitIo;
}

}  // namespace schnittpunkt
