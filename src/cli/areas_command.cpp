/*
 * Answers the areas command: it takes the texts of F1 and F2 and the range, checks them, has
 * areas_between compute the rows and the sum, and prints both. The checks come before the first
 * row, so a refused call writes no table. The table goes to stdout and the remarks on it to
 * stderr; the exit status depends on the notes and on the text of the sum.
 */
#include "cli/areas_command.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <string_view>

#include "areas/areas.h"
#include "cli/analysis_checks.h"
#include "cli/command_line.h"
#include "cli/output_buffer.h"
#include "cli/stderr_message_sink.h"
#include "cli/text_edge.h"
#include "cli/usage.h"
#include "roots/difference_text.h"

namespace schnittpunkt {
namespace {

// The columns and exit codes promised here are made by write_row and run_areas_command, so a
// change there belongs here too.
constexpr std::string_view kHelp = R"(Aufruf: schnittpunkt-cli areas [OPTIONEN] [--] F1 [F2]

Berechnet die Flächen zwischen den Graphen von F1 und F2 (oder zwischen F1 und der
x-Achse, wenn F2 fehlt) im Bereich, wie "Analyse > Flächen zwischen den Graphen" im
Fenster: je Teilfläche zwischen zwei Schnittpunkten eine Zeile "von<TAB>bis<TAB>Fläche",
dann "Summe<TAB><TAB>Fläche". von und bis sind auf zehn Nachkommastellen gerundet wie die
Zeilen von zeros; jede Fläche hat zehn gültige Stellen, jede davon richtig. Eine Fläche,
die nicht sicher bestimmt werden kann, heißt "nicht bestimmbar"; über einer Polstelle oder
Definitionslücke steht "Fläche nicht bestimmbar: Polstelle oder Definitionslücke bei
x = X"; die Summe ist dann nicht bestimmbar.

Optionen:
  --x-min T          X min, als Text wie im Fenster (Dezimalkomma erlaubt); fehlt
  --x-max T          die Option, gilt die Vorgabe wie bei zeros
  --y-min T          Y min
  --y-max T          Y max
  --f1-file DATEI    F1 aus DATEI lesen, "-" für die Standardeingabe
  --f2-file DATEI    F2 aus DATEI lesen
  -h, --help         diese Hilfe zeigen

Hinweise und Meldungen stehen wie bei zeros auf stderr ("Hinweis: <Text>" für einen
Bereich, in dem F1 und F2 gleich sind, "Achtung!!!: <Text>" sonst).

Rückgabewert: 1, wenn eine Zeile "Achtung!!!" ausgegeben wurde oder die Summe nicht
bestimmbar ist, sonst 0; 2 bei einem falschen Aufruf; 3, wenn eine Funktionsdatei nicht
gelesen oder die Standardausgabe nicht geschrieben werden kann.
)";

// An empty field still keeps its tab: the sum row passes no end, which leaves its area in the
// third column like the others.
void write_row(OutputBuffer& out, std::string_view from, std::string_view to,
               std::string_view area) {
    append_utf8(out, from);
    out.append('\t');
    append_utf8(out, to);
    out.append('\t');
    append_utf8(out, area);
    out.end_line();
}

}  // namespace

CLI::App* add_areas_command(CLI::App& program, AreasCommand& command) {
    CLI::App* areas = program.add_subcommand("areas", "die Flächen zwischen den Graphen");
    add_range_options(*areas, command.range);
    add_function_options(*areas, command.functions);
    use_help_text(*areas, kHelp);
    return areas;
}

int run_areas_command(const AreasCommand& command) {
    int status = 0;
    const auto functions = function_texts(command.functions, "areas", status);
    if (!functions) return status;
    // The difference serves the checks alone; the areas are computed from F1 and F2 themselves.
    const std::string d = difference_text(functions->f1, functions->f2);
    if (d.empty()) return usage_error("areas", "erwartet F1 und höchstens F2");
    StderrMessageSink messages;
    const std::optional<PlotRange> range = analysed_range(command.range, messages);
    // A bad range ends the test at once, so the functions are not tried and one message is shown,
    // not two.
    if (!range || !functions_accepted({d}, messages)) return 1;
    const AreaList list =
        areas_between(functions->f1, functions->f2, range->x_min, range->x_max, {});
    OutputBuffer out(STDOUT_FILENO);
    for (const AreaRow& row : list.rows) write_row(out, row.from_text, row.to_text, row.area_text);
    write_row(out, "Summe", "", list.sum_text);
    // Sends the rows ahead of the notes, so that on a terminal showing both streams the notes
    // follow the table.
    out.flush();
    bool warned = false;
    for (const AreaNote& note : list.notes) {
        messages.show_message(note.incomplete ? kWarningTitle : "Hinweis", note.text);
        warned = warned || note.incomplete;
    }
    // The sum's text is compared word for word, so it must match the wording used where the sum is
    // set. A sum with a value and nothing but "Hinweis" notes gives 0; one incomplete note gives 1
    // even beside such a sum.
    return warned || list.sum_text == "nicht bestimmbar" ? 1 : 0;
}

}  // namespace schnittpunkt
