/*
 * Puts CLI11 behind a German command line that the programs share. set_up_program prepares the top
 * level, the caller adds its subcommands, and parse_command_line then reads the arguments and
 * either lets the caller go on or returns the exit status. CLI11 signals help, version and errors
 * by exceptions, which parse_command_line catches; errors are put into German by their type.
 * value_given is tied to that translation: its text for a missing value is how the error is
 * recognised again.
 */
#include "cli/command_line.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "cli/output_buffer.h"
#include "cli/usage.h"

namespace schnittpunkt {
namespace {

constexpr std::string_view kHelp = R"(schnittpunkt-cli: der Rechenkern von Schnittpunkt für Skripte

Aufruf: schnittpunkt-cli BEFEHL [OPTIONEN] [ARGUMENTE]

Befehle:
  eval      Ausdrücke auswerten
  at        eine Funktion von x an einer Stelle auswerten
  zeros     Schnittpunkte zweier Funktionen oder Nullstellen einer Funktion suchen
  extrema   Hoch-, Tief-, Sattel- und Wendepunkte suchen
  tangent   die Tangente an eine Funktion in einem Punkt
  areas     die Flächen zwischen den Graphen zweier Funktionen
  integral  das Integral von F1 - F2 von A bis B
  table     die Wertetabelle einer oder zweier Funktionen schreiben
  plot      die Darstellung als PNG-Bild oder SVG-Grafik schreiben

Optionen:
  -h, --help   diese Hilfe zeigen
  --version    die Version zeigen

Hilfe zu einem Befehl: schnittpunkt-cli BEFEHL --help
Alle Texte werden als UTF-8 gelesen und geschrieben. Ausdrücke und Zahlen, die mit
"-" beginnen, stehen hinter "--": schnittpunkt-cli eval -- -2^2

Rückgabewert: 0, wenn jedes Ergebnis eine Zahl ist; 1 bei einem Ergebnis ohne Zahl oder
einer Meldung; 2 bei einem falschen Aufruf; 3, wenn eine Eingabe oder Ausgabe nicht
gelesen oder geschrieben werden kann (eine geschlossene Pipe beendet ohne Meldung).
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

// CLI11 writes "<option>: <detail>" for an option's value; the option's name, or "".
std::string option_of(const CLI::ParseError& error) {
    // Cuts at the first colon followed by a blank, so "--x-max: detail" gives "--x-max".
    const std::string text = error.what();
    const size_t colon = text.find(": ");
    return colon == std::string::npos ? std::string() : text.substr(0, colon);
}

// CLI11 reports in English; the program speaks German. Every option takes one value, so a value
// is missing after the last argument or where value_given() finds none.
std::string german_parse_error(const CLI::App& program, const CLI::ParseError& error) {
    // Includes the leftovers of the subcommands, since an extra argument after a command is kept
    // there and not at the top level.
    const std::vector<std::string> extras = program.remaining(true);
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
        std::string message = "unerwartetes Argument:" + quoted_list(extras);
        if (any_begins_with_dash(extras)) {
            message += " (was mit \"-\" beginnt, steht hinter \"--\")";
        }
        return message;
    }
    // Other validators can raise the same type, so the ending of the text decides; a different
    // ending falls through to the general message.
    const bool value_check_failed = dynamic_cast<const CLI::ValidationError*>(&error) != nullptr &&
                                    std::string_view(error.what()).ends_with(kMissingValue);
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr || value_check_failed) {
        return "der Option \"" + option_of(error) + "\" " + std::string(kMissingValue);
    }
    // CLI11 raises this when no subcommand was selected, also for an unknown word: "foo" is then
    // left among the extras and named in the message.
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

// The arguments as CLI11 reads them (last first). CLI11 2.1 takes "--x-max=" for "--x-max" and
// then the next argument as its value, so such an empty value is handed over as an argument of
// its own, where value_given() refuses it. Nothing after "--" is an option.
std::vector<std::string> arguments_for_parser(int argc, char** argv) {
    std::vector<std::string> arguments;
    bool options_end = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        options_end = options_end || argument == "--";
        // The last test wants the first equals sign to be the final character. "--x-max=" has it
        // at index 7 of 8 characters and is split into "--x-max" and ""; "--f1-file=a=" has a
        // value and stays whole.
        const bool empty_value = !options_end && argument.starts_with("--") &&
                                 argument.ends_with('=') &&
                                 argument.find('=') + 1 == argument.size();
        if (empty_value) {
            arguments.emplace_back(argument.substr(0, argument.size() - 1));
            arguments.emplace_back();
        } else {
            arguments.emplace_back(argument);
        }
    }
    return {arguments.rbegin(), arguments.rend()};
}

void write_out(std::string_view text) {
    OutputBuffer out(STDOUT_FILENO);
    out.append(text);
    out.flush();
}

}  // namespace

// Has to run before the subcommands are added: CLI11 copies the option defaults into a subcommand
// when it is created, so one added earlier would not take the last value of a repeated option.
void set_up_program(CLI::App& program) {
    use_help_text(program, kHelp);
    program.set_version_flag("--version", "schnittpunkt-cli " SCHNITTPUNKT_VERSION);
    program.require_subcommand(1);
    // As with most programs, an option given twice counts with its last value.
    program.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

std::optional<int> parse_command_line(CLI::App& program, int argc, char** argv) {
    // The help and version exceptions derive from ParseError, so their handlers have to stand
    // before its own, or both would be answered as usage errors.
    try {
        program.parse(arguments_for_parser(argc, argv));
    } catch (const CLI::CallForHelp&) {
        // CLI11 passes this on to the selected subcommand, so "eval --help" prints the text of
        // eval.
        write_out(program.help());
        return 0;
    } catch (const CLI::CallForVersion& version) {
        write_out(std::string(version.what()) + "\n");
        return 0;
    } catch (const CLI::ParseError& error) {
        return usage_error(selected_command(program), german_parse_error(program, error));
    }
    return std::nullopt;
}

void use_help_text(CLI::App& command, std::string_view text) {
    command.set_help_flag("-h,--help");
    // The function keeps its own copy of the text, so the view may end after the call. A
    // subcommand inherits its parent's formatter, so one without a text of its own would show the
    // parent's.
    command.formatter_fn([help = std::string(text)](const CLI::App*, std::string,
                                                    CLI::AppFormatMode) { return help; });
}

const CLI::Validator& value_given() {
    // CLI11 reads "--x-max=" as "--x-max" and then takes the next argument as its value.
    static const CLI::Validator check(
        [](std::string& value) {
            // An empty result accepts the value; any other is the error text. A single dash
            // passes, as in the -3 of "--from=-3".
            return value.empty() || value.starts_with("--") ? std::string(kMissingValue)
                                                            : std::string();
        },
        "VALUE");
    return check;
}

}  // namespace schnittpunkt
