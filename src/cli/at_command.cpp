#include "cli/at_command.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/at_points.h"
#include "cli/help_text.h"
#include "cli/line_reader.h"
#include "cli/number_fields.h"
#include "cli/output_buffer.h"
#include "cli/usage.h"
#include "messages/visible_text.h"

namespace schnittpunkt {
namespace {

constexpr std::string_view kHelp =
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

// The line of an X that is no number: the point has no value to show.
std::string not_a_number(std::string_view x_text) {
    return "X ist keine Zahl: \"" + visible_text(x_text) + "\"";
}

void report_bad_line(uint64_t line_number, std::string_view x_text) {
    const std::string message = "schnittpunkt-cli at: Zeile " + std::to_string(line_number) + ": " +
                                not_a_number(x_text) + "\n";
    std::fwrite(message.data(), 1, message.size(), stderr);
}

// One process keeps the engine's remembered expression from line to line, as the window does.
// A line whose X is no number is not evaluated, so it changes nothing of that.
int evaluate_lines(AtPoints& points, OutputBuffer& out) {
    bool bad_line = false;
    std::string x_scratch;
    // Points wait for their block only while more input is there to fill it.
    LineReader lines(STDIN_FILENO, out, [&points] { points.write_pending(); });
    uint64_t line_number = 0;
    for (std::string_view line; lines.next(line);) {
        ++line_number;
        const size_t tab = line.find('\t');
        const std::string_view x_text = line.substr(0, tab);
        const std::string_view expression =
            tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
        double x = 0.0;
        if (read_c_double(x_text, x_scratch, x)) {
            points.add(x, expression);
            continue;
        }
        points.write_pending();
        out.end_line();
        report_bad_line(line_number, x_text);
        bad_line = true;
    }
    points.write_pending();
    out.flush();
    if (bad_line) return kExitUsage;
    return points.all_numbers() ? 0 : 1;
}

}  // namespace

CLI::App* add_at_command(CLI::App& program, AtCommand& command) {
    CLI::App* at = program.add_subcommand("at", "eine Funktion von x an einer Stelle auswerten");
    at->add_flag("--detail", command.detail);
    at->add_flag("--derivative", command.derivative);
    at->add_option("arguments", command.arguments);
    use_help_text(*at, kHelp);
    return at;
}

int run_at_command(const AtCommand& command) {
    const size_t count = command.arguments.size();
    if (count != 0 && count != 2) {
        return usage_error("at", "erwartet X und AUSDRUCK, oder keines von beiden");
    }
    OutputBuffer out(STDOUT_FILENO);
    AtPoints points(command.detail, command.derivative, out);
    if (count == 0) return evaluate_lines(points, out);
    std::string x_scratch;
    double x = 0.0;
    if (!read_c_double(command.arguments[0], x_scratch, x)) {
        return usage_error("at", not_a_number(command.arguments[0]));
    }
    points.evaluate_now(x, command.arguments[1]);
    out.flush();
    return points.all_numbers() ? 0 : 1;
}

}  // namespace schnittpunkt
