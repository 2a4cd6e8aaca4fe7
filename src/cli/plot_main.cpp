// The plot command of schnittpunkt-cli in a program of its own, started by schnittpunkt-cli,
// so that only drawing loads Qt.
#include <CLI/CLI.hpp>

#include "cli/command_line.h"
#include "cli/helper_stderr.h"
#include "cli/plot_command.h"
#include "cli/program.h"
#include "cli/usage.h"

namespace schnittpunkt {
namespace {

int run(int argc, char** argv) {
    CLI::App program("schnittpunkt-cli");
    set_up_program(program);
    PlotCommand plot;
    const CLI::App* plot_command = add_plot_command(program, plot);
    if (const auto status = parse_command_line(program, argc, argv)) return *status;
    if (plot_command->parsed()) return run_plot_command(plot);
    return usage_error("", "kein Befehl angegeben");
}

}  // namespace
}  // namespace schnittpunkt

int main(int argc, char** argv) {
    schnittpunkt::take_over_standard_error();
    return schnittpunkt::run_program(argc, argv, schnittpunkt::run);
}
