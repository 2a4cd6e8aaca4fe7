// The search and analysis commands of schnittpunkt-cli in a program of their own, started by
// schnittpunkt-cli, so that only they load Arb.
#include <CLI/CLI.hpp>

#include "cli/areas_command.h"
#include "cli/command_line.h"
#include "cli/extrema_command.h"
#include "cli/helper_stderr.h"
#include "cli/integral_command.h"
#include "cli/program.h"
#include "cli/tangent_command.h"
#include "cli/usage.h"
#include "cli/zeros_command.h"

namespace schnittpunkt {
namespace {

// Registers the five commands, parses the line and runs the one that was named. The parser fills
// each command struct through a reference, so the struct has to live until its run function has
// read it.
int run(int argc, char** argv) {
    CLI::App program("schnittpunkt-cli");
    set_up_program(program);
    ZerosCommand zeros;
    const CLI::App* zeros_command = add_zeros_command(program, zeros);
    ExtremaCommand extrema;
    const CLI::App* extrema_command = add_extrema_command(program, extrema);
    TangentCommand tangent;
    const CLI::App* tangent_command = add_tangent_command(program, tangent);
    AreasCommand areas;
    const CLI::App* areas_command = add_areas_command(program, areas);
    IntegralCommand integral;
    const CLI::App* integral_command = add_integral_command(program, integral);
    // A status here means that the help, the version or a usage error has been answered already,
    // so no command may run.
    if (const auto status = parse_command_line(program, argc, argv)) return *status;
    if (zeros_command->parsed()) return run_zeros_command(zeros);
    if (extrema_command->parsed()) return run_extrema_command(extrema);
    if (tangent_command->parsed()) return run_tangent_command(tangent);
    if (areas_command->parsed()) return run_areas_command(areas);
    if (integral_command->parsed()) return run_integral_command(integral);
    // The parser demands a subcommand itself, so a line without one normally ends above.
    return usage_error("", "kein Befehl angegeben");
}

}  // namespace
}  // namespace schnittpunkt

int main(int argc, char** argv) {
    // Comes first, so that it is done before run_program or a command can write to stderr.
    schnittpunkt::take_over_standard_error();
    return schnittpunkt::run_program(argc, argv, schnittpunkt::run);
}
