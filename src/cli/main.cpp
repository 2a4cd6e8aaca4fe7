#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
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

constexpr std::array<std::string_view, 3> kOwnCommands{"eval", "at", "table"};

// Setting up a command takes longer than evaluating "1": a command line whose first word is a
// command of this program sets up that command alone. Any other (no command, an option first,
// an unknown word) sets up every command, for the help, the version and the usage errors.
bool sets_up(std::string_view command, int argc, char** argv) {
    if (argc < 2) return true;
    const std::string_view first = argv[1];
    const bool names_own =
        std::find(kOwnCommands.begin(), kOwnCommands.end(), first) != kOwnCommands.end();
    return !names_own || first == command;
}

struct HelperCommand {
    const char* name;
    const char* description;
};

// The commands that the analysis helper runs.
constexpr std::array<HelperCommand, 5> kAnalysisCommands{{
    {"zeros", "Schnittpunkte oder Nullstellen suchen"},
    {"extrema", "Hoch-, Tief-, Sattel- und Wendepunkte suchen"},
    {"tangent", "die Tangente an F im Punkt X"},
    {"areas", "die Flächen zwischen den Graphen"},
    {"integral", "das Integral von F1 - F2"},
}};

// A helper's command line is the helper's to read from its first word on ("--" included).
std::optional<HelperProgram> helper_for(int argc, char** argv) {
    if (argc < 2) return std::nullopt;
    const std::string_view command = argv[1];
    if (command == "plot") return plot_helper();
    for (const HelperCommand& analysis : kAnalysisCommands) {
        if (command == analysis.name) return analysis_helper(analysis.name);
    }
    return std::nullopt;
}

bool was_given(const CLI::App* command) {
    return command != nullptr && command->parsed();
}

int run(int argc, char** argv) {
    if (const auto helper = helper_for(argc, argv)) return launch_helper(*helper, argc, argv);
    const auto wanted = [argc, argv](std::string_view command) {
        return sets_up(command, argc, argv);
    };
    CLI::App program("schnittpunkt-cli");
    set_up_program(program);
    EvalCommand eval;
    AtCommand at;
    TableCommand table;
    const CLI::App* eval_command = wanted("eval") ? add_eval_command(program, eval) : nullptr;
    const CLI::App* at_command = wanted("at") ? add_at_command(program, at) : nullptr;
    std::array<const CLI::App*, kAnalysisCommands.size()> analysis_commands{};
    for (size_t i = 0; i < kAnalysisCommands.size(); ++i) {
        const HelperCommand& command = kAnalysisCommands[i];
        if (wanted(command.name)) {
            analysis_commands[i] = add_helper_launcher(program, command.name, command.description);
        }
    }
    const CLI::App* table_command = wanted("table") ? add_table_command(program, table) : nullptr;
    const CLI::App* plot_command =
        wanted("plot")
            ? add_helper_launcher(program, "plot",
                                  "die Darstellung als PNG-Bild oder SVG-Grafik schreiben")
            : nullptr;
    if (const auto status = parse_command_line(program, argc, argv)) return *status;
    if (was_given(eval_command)) return run_eval_command(eval);
    if (was_given(at_command)) return run_at_command(at);
    for (size_t i = 0; i < kAnalysisCommands.size(); ++i) {
        if (was_given(analysis_commands[i])) {
            return launch_helper(analysis_helper(kAnalysisCommands[i].name), argc, argv);
        }
    }
    if (was_given(table_command)) return run_table_command(table);
    if (was_given(plot_command)) return launch_helper(plot_helper(), argc, argv);
    return usage_error("", "kein Befehl angegeben");
}

}  // namespace
}  // namespace schnittpunkt

int main(int argc, char** argv) {
    return schnittpunkt::run_program(argc, argv, schnittpunkt::run);
}
