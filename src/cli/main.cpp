#include <CLI/CLI.hpp>
#include <optional>
#include <string_view>

#include "cli/at_command.h"
#include "cli/eval_command.h"
#include "cli/helper_launcher.h"
#include "cli/program.h"
#include "cli/table_command.h"
#include "cli/usage.h"

namespace schnittpunkt {
namespace {

// A helper's command line is the helper's to read from its first word on ("--" included).
std::optional<HelperProgram> helper_for(int argc, char** argv) {
    if (argc < 2) return std::nullopt;
    const std::string_view command = argv[1];
    if (command == "plot") return plot_helper();
    for (const char* analysis : {"zeros", "extrema", "tangent", "areas", "integral"}) {
        if (command == analysis) return analysis_helper(analysis);
    }
    return std::nullopt;
}

int run(int argc, char** argv) {
    if (const auto helper = helper_for(argc, argv)) return launch_helper(*helper, argc, argv);
    CLI::App program("schnittpunkt-cli");
    set_up_program(program);
    EvalCommand eval;
    AtCommand at;
    TableCommand table;
    const CLI::App* eval_command = add_eval_command(program, eval);
    const CLI::App* at_command = add_at_command(program, at);
    const CLI::App* zeros_command =
        add_helper_launcher(program, "zeros", "Schnittpunkte oder Nullstellen suchen");
    const CLI::App* extrema_command =
        add_helper_launcher(program, "extrema", "Hoch-, Tief-, Sattel- und Wendepunkte suchen");
    const CLI::App* tangent_command =
        add_helper_launcher(program, "tangent", "die Tangente an F im Punkt X");
    const CLI::App* areas_command =
        add_helper_launcher(program, "areas", "die Flächen zwischen den Graphen");
    const CLI::App* integral_command =
        add_helper_launcher(program, "integral", "das Integral von F1 - F2");
    const CLI::App* table_command = add_table_command(program, table);
    const CLI::App* plot_command = add_helper_launcher(
        program, "plot", "die Darstellung als PNG-Bild oder SVG-Grafik schreiben");
    if (const auto status = parse_command_line(program, argc, argv)) return *status;
    if (eval_command->parsed()) return run_eval_command(eval);
    if (at_command->parsed()) return run_at_command(at);
    if (zeros_command->parsed()) return launch_helper(analysis_helper("zeros"), argc, argv);
    if (extrema_command->parsed()) return launch_helper(analysis_helper("extrema"), argc, argv);
    if (tangent_command->parsed()) return launch_helper(analysis_helper("tangent"), argc, argv);
    if (areas_command->parsed()) return launch_helper(analysis_helper("areas"), argc, argv);
    if (integral_command->parsed()) return launch_helper(analysis_helper("integral"), argc, argv);
    if (table_command->parsed()) return run_table_command(table);
    if (plot_command->parsed()) return launch_helper(plot_helper(), argc, argv);
    return usage_error("", "kein Befehl angegeben");
}

}  // namespace
}  // namespace schnittpunkt

int main(int argc, char** argv) {
    return schnittpunkt::run_program(argc, argv, schnittpunkt::run);
}
