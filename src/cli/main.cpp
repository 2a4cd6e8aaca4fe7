#include <CLI/CLI.hpp>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/at_command.h"
#include "cli/eval_command.h"
#include "cli/help_text.h"
#include "cli/plot_command.h"
#include "cli/usage.h"
#include "cli/zeros_command.h"

namespace schnittpunkt {
namespace {

constexpr std::string_view kHelp = R"(schnittpunkt-cli: der Rechenkern von Schnittpunkt für Skripte

Aufruf: schnittpunkt-cli BEFEHL [OPTIONEN] [ARGUMENTE]

Befehle:
  eval    Ausdrücke auswerten
  at      eine Funktion von x an einer Stelle auswerten
  zeros   Schnittpunkte zweier Funktionen oder Nullstellen einer Funktion suchen
  plot    die Darstellung als PNG-Bild oder SVG-Grafik schreiben

Optionen:
  -h, --help   diese Hilfe zeigen

Hilfe zu einem Befehl: schnittpunkt-cli BEFEHL --help
Alle Texte werden als UTF-8 gelesen und geschrieben. Ausdrücke und Zahlen, die mit
"-" beginnen, stehen hinter "--": schnittpunkt-cli eval -- -2^2
)";

std::string quoted_list(const std::vector<std::string>& arguments) {
    std::string list;
    for (const std::string& argument : arguments) list += " \"" + argument + "\"";
    return list;
}

bool any_begins_with_dash(const std::vector<std::string>& arguments) {
    return std::any_of(arguments.begin(), arguments.end(),
                       [](const std::string& argument) { return argument.starts_with('-'); });
}

// CLI11 reports in English; the program speaks German. Every option takes one value, so a value
// can only be missing after the last argument.
std::string german_parse_error(const CLI::App& program, const CLI::ParseError& error,
                               std::string_view last_argument) {
    const std::vector<std::string> extras = program.remaining(true);
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
        std::string message = "unerwartetes Argument:" + quoted_list(extras);
        if (any_begins_with_dash(extras)) {
            message += " (was mit \"-\" beginnt, steht hinter \"--\")";
        }
        return message;
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
        return "der Option \"" + std::string(last_argument) + "\" fehlt ihr Wert";
    }
    if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
        return extras.empty() ? "kein Befehl angegeben"
                              : "unbekannter Befehl:" + quoted_list(extras);
    }
    return "ungültiger Aufruf";
}

std::string selected_command(const CLI::App& program) {
    const auto selected = program.get_subcommands();
    return selected.empty() ? std::string() : selected.front()->get_name();
}

int run(int argc, char** argv) {
    CLI::App program("schnittpunkt-cli");
    use_help_text(program, kHelp);
    program.require_subcommand(1);
    // As with most programs, an option given twice counts with its last value.
    program.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    EvalCommand eval;
    AtCommand at;
    ZerosCommand zeros;
    PlotCommand plot;
    const CLI::App* eval_command = add_eval_command(program, eval);
    const CLI::App* at_command = add_at_command(program, at);
    const CLI::App* zeros_command = add_zeros_command(program, zeros);
    const CLI::App* plot_command = add_plot_command(program, plot);
    try {
        program.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        const std::string help = program.help();
        std::fwrite(help.data(), 1, help.size(), stdout);
        return 0;
    } catch (const CLI::ParseError& error) {
        return usage_error(selected_command(program),
                           german_parse_error(program, error, argc > 0 ? argv[argc - 1] : ""));
    }
    if (eval_command->parsed()) return run_eval_command(eval);
    if (at_command->parsed()) return run_at_command(at);
    if (zeros_command->parsed()) return run_zeros_command(zeros);
    if (plot_command->parsed()) return run_plot_command(plot);
    return usage_error("", "kein Befehl angegeben");
}

}  // namespace
}  // namespace schnittpunkt

int main(int argc, char** argv) {
    // The environment's locale is in force, as in the window; every number text is written and
    // read independently of it.
    std::setlocale(LC_ALL, "");
    return schnittpunkt::run(argc, argv);
}
