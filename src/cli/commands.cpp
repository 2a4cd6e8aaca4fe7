/*
 * Decides which program and which command answer a command line. If the first word names a command
 * of a helper program, the whole line goes to that helper before CLI11 is set up. Otherwise the
 * parser is built, with one command of this program or with all commands, and the command it
 * recognises is run here or, if it is a helper's, handed on after all. A command that was not set
 * up is carried along as a null pointer.
 */
#include "cli/commands.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "cli/at_command.h"
#include "cli/command_line.h"
#include "cli/eval_command.h"
#include "cli/helper_launcher.h"
#include "cli/table_command.h"
#include "cli/usage.h"

namespace schnittpunkt {
namespace {

constexpr std::string_view kEvalHelp =
    R"(Aufruf: schnittpunkt-cli eval [--detail] [--] [AUSDRUCK ...]

Wertet jeden AUSDRUCK aus und schreibt je Ausdruck eine Zeile mit dem Ergebnistext
(einer Zahl oder einer Meldung). Ohne AUSDRUCK wird jede Zeile der Standardeingabe
ausgewertet (Zeilenende LF oder CR LF); jedes Ergebnis wird geschrieben, sobald seine
Zeile vollständig ist.

Optionen:
  --detail     Ergebnistext, TAB, Fehlercode, TAB, die IEEE-754-Bits des Werts
               als 16 Hexadezimalziffern
  -h, --help   diese Hilfe zeigen

Ein AUSDRUCK, der mit "-" beginnt, steht hinter "--":
  schnittpunkt-cli eval -- -2^2
In der Standardeingabe gilt diese Einschränkung nicht.

Rückgabewert: 0, wenn jede Auswertung eine Zahl ergab (Fehlercode 0), sonst 1;
2 bei einem falschen Aufruf; 3, wenn die Standardein- oder -ausgabe nicht gelesen oder
geschrieben werden kann.
)";

// The parser writes into command while it parses, so the struct has to outlive the parse; the
// returned app tells afterwards whether the command was named.
CLI::App* add_eval_command(CLI::App& program, EvalCommand& command) {
    CLI::App* eval = program.add_subcommand("eval", "Ausdrücke auswerten");
    eval->add_flag("--detail", command.detail);
    eval->add_option("expressions", command.expressions);
    use_help_text(*eval, kEvalHelp);
    return eval;
}

constexpr std::string_view kAtHelp =
    R"(Aufruf: schnittpunkt-cli at [--detail] [--derivative] [--] [X AUSDRUCK]

Wertet die Funktion AUSDRUCK an der Stelle X aus, wie die Darstellung es tut: x wird als
Zahl in Klammern in den Text eingesetzt. X wird wie von C-strtod gelesen (Dezimalzahl,
hexadezimale Gleitkommazahl, inf, nan; ein Dezimalkomma gilt als Punkt) und muss ganz
eine Zahl sein. Ohne X und AUSDRUCK ist jede Zeile der Standardeingabe
"X<TAB>AUSDRUCK" (Zeilenende LF oder CR LF); ein leerer AUSDRUCK wertet den zuletzt
gegebenen aus. Ausgegeben wird je Auswertung eine Zeile mit dem Ergebnistext; er ist
leer, wo die Funktion an der Stelle keinen Wert hat. Jedes Ergebnis wird geschrieben,
sobald seine Zeile vollständig ist. Eine Zeile, deren X keine Zahl ist, gibt eine leere
Zeile und eine Meldung auf stderr; die übrigen Zeilen werden weiter ausgewertet.

Optionen:
  --detail     Ergebnistext, TAB, Fehlercode, TAB, die IEEE-754-Bits des Werts als
               16 Hexadezimalziffern, TAB, der ausgewertete Text mit eingesetztem x
  --derivative zuletzt, nach einem TAB, die Ableitung f'(x), geschrieben wie ein Wert des
               Ergebnistexts; leer, wo f' keinen Wert hat (auch bei abs an der Knickstelle,
               einer Stufe von floor, sqrt bei 0, außerhalb des Definitionsbereichs)
  -h, --help   diese Hilfe zeigen

Ein X oder AUSDRUCK, der mit "-" beginnt, steht hinter "--":
  schnittpunkt-cli at -- -1.5 x^2

Rückgabewert: 0, wenn jede Auswertung eine Zahl ergab (Fehlercode 0), sonst 1;
2 bei einem falschen Aufruf oder einem X, das keine Zahl ist; 3, wenn die Standardein-
oder -ausgabe nicht gelesen oder geschrieben werden kann.
)";

CLI::App* add_at_command(CLI::App& program, AtCommand& command) {
    CLI::App* at = program.add_subcommand("at", "eine Funktion von x an einer Stelle auswerten");
    at->add_flag("--detail", command.detail);
    at->add_flag("--derivative", command.derivative);
    // Takes X and the expression as one list, because none and two are both right; run_at_command
    // turns other counts away.
    at->add_option("arguments", command.arguments);
    use_help_text(*at, kAtHelp);
    return at;
}

// The delimiter "help" is needed because the text itself holds a closing parenthesis followed by a
// quotation mark, as after f1(x), which would end a plain raw string.
constexpr std::string_view kTableHelp =
    R"help(Aufruf: schnittpunkt-cli table [OPTIONEN] [--] F1 [F2]

Schreibt die Wertetabelle von F1 (und F2) wie das Fenster "Wertetabelle": je Zeile
"x<TAB>f1(x)" oder "x<TAB>f1(x)<TAB>f2(x)" für x = von, von + Schritt, ... bis höchstens
bis. x steht mit zehn Nachkommastellen ohne Nullen am Ende; die Werte stehen, wie "at" sie
schreibt, und ein Feld bleibt leer, wo die Funktion keinen Wert hat.

Optionen:
  --from A        von (Vorgabe -10; Dezimalkomma erlaubt)
  --to B          bis (Vorgabe 10)
  --step H        Schritt, größer als 0 (Vorgabe ein Zehntel von bis - von)
  --derivatives   nach den Werten die Spalten f1'(x) und f2'(x), wie "at --derivative"
                  sie schreibt; leer, wo die Ableitung keinen Wert hat
  -h, --help      diese Hilfe zeigen

Höchstens 10000000 Zeilen. Werte und Funktionen, die mit "-" beginnen, stehen hinter "--"
oder direkt an der Option: --from=-3.
Ein Meldungsfenster des Programms wird zur Zeile "Achtung!!!: <Text>" auf stderr.

Rückgabewert: 1, wenn eine Meldung ausgegeben wurde, sonst 0; 2 bei einem falschen Aufruf;
3, wenn die Standardausgabe nicht geschrieben werden kann.
)help";

CLI::App* add_table_command(CLI::App& program, TableCommand& command) {
    CLI::App* table = program.add_subcommand("table", "Wertetabelle schreiben");
    // With the check, "--from=" is refused as a usage error instead of passing an empty text on as
    // the start.
    table->add_option("--from", command.from)->check(value_given());
    table->add_option("--to", command.to)->check(value_given());
    table->add_option("--step", command.step)->check(value_given());
    table->add_flag("--derivatives", command.derivatives);
    table->add_option("functions", command.functions);
    use_help_text(*table, kTableHelp);
    return table;
}

// The subcommand whose whole command line, its help included, goes to a helper.
CLI::App* add_helper_launcher(CLI::App& program, const char* command, const char* description) {
    CLI::App* launcher = program.add_subcommand(command, description);
    // Everything after the command, its help included, is the helper's to read.
    launcher->set_help_flag();
    // Without this the helper's own options would count as unexpected arguments here.
    launcher->allow_extras();
    // Ends the parsing at the first word this parser does not know and leaves the rest
    // uninterpreted.
    launcher->prefix_command();
    return launcher;
}

// A command missing from this list can still be found, since its name then sets up every command,
// but it loses the short way.
constexpr std::array<std::string_view, 3> kOwnCommands{"eval", "at", "table"};

// Setting up a command takes longer than evaluating "1": a command line whose first word is a
// command of this program sets up that command alone. Any other (no command, an option first,
// an unknown word) sets up every command, for the help, the version and the usage errors.
bool sets_up(std::string_view command, int argc, char** argv) {
    if (argc < 2) return true;
    const std::string_view first = argv[1];
    const bool names_own =
        std::find(kOwnCommands.begin(), kOwnCommands.end(), first) != kOwnCommands.end();
    // For "eval 1" this is true for eval and false for at, zeros and the others; for "--help" or
    // an unknown word it is true for all of them.
    return !names_own || first == command;
}

// The name serves three times: to match the first word, to name the subcommand, and to tell
// analysis_helper which command is meant. It has to be a name that the helper's own parser knows.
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
    // Without a first word there is nothing to match, and the parser goes on to report the missing
    // command.
    if (argc < 2) return std::nullopt;
    const std::string_view command = argv[1];
    // plot has a helper of its own, apart from the analysis commands.
    if (command == "plot") return plot_helper();
    for (const HelperCommand& analysis : kAnalysisCommands) {
        // The comparison is exact and looks at the first word alone, so "--help zeros" is not
        // matched and goes through the parser.
        if (command == analysis.name) return analysis_helper(analysis.name);
    }
    return std::nullopt;
}

// A null pointer is a command that sets_up left out, so it counts as not given.
bool was_given(const CLI::App* command) {
    return command != nullptr && command->parsed();
}

}  // namespace

int run_commands(int argc, char** argv) {
    // Comes before the parser is built, which saves the set-up and leaves the line as typed, the
    // command word included, to the helper.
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
    // Starts with null pointers, so an entry skipped below reads as not given; entry i belongs to
    // kAnalysisCommands[i].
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
    // Help, version and usage errors end here; past this line the parser has selected exactly one
    // command.
    if (const auto status = parse_command_line(program, argc, argv)) return *status;
    if (was_given(eval_command)) return run_eval_command(eval);
    if (was_given(at_command)) return run_at_command(at);
    // Finds a helper's command that was not the first word, since helper_for has already taken
    // that case. The helper gets the whole line here too, including what stood before the command.
    for (size_t i = 0; i < kAnalysisCommands.size(); ++i) {
        if (was_given(analysis_commands[i])) {
            return launch_helper(analysis_helper(kAnalysisCommands[i].name), argc, argv);
        }
    }
    if (was_given(table_command)) return run_table_command(table);
    if (was_given(plot_command)) return launch_helper(plot_helper(), argc, argv);
    // A fallback: set_up_program makes the parser demand a command, so a missing one is normally
    // reported there.
    return usage_error("", "kein Befehl angegeben");
}

}  // namespace schnittpunkt
