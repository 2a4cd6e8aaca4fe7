/*
 * Finds the curve points of each given function on its own and writes them as tab-separated lines
 * to standard output, while warnings go to standard error. The function texts are fetched first,
 * then the range and both functions are checked, and output begins only after that. One message
 * sink serves the checks and both analyses, and its count decides the exit status once the points
 * are written.
 */
#include "cli/extrema_command.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <string>
#include <string_view>

#include "analysis/curve_points.h"
#include "cli/analysis_checks.h"
#include "cli/command_line.h"
#include "cli/output_buffer.h"
#include "cli/stderr_message_sink.h"
#include "cli/text_edge.h"
#include "expr/decimal_text.h"
#include "expr/evaluate.h"
#include "functions/compiled_function.h"
#include "roots/cell_text.h"
#include "roots/enclosure_of_text.h"

namespace schnittpunkt {
namespace {

// Describes the line format and the exit statuses to the user, so it has to change together with
// write_points and run_extrema_command.
constexpr std::string_view kHelp = R"(Aufruf: schnittpunkt-cli extrema [OPTIONEN] [--] F1 [F2]

Sucht die Hoch-, Tief-, Sattel- und Wendepunkte von F1 und F2 (jede Funktion für sich)
im Bereich, wie "Analyse > Extrem- und Wendepunkte" im Fenster, und schreibt je Punkt
eine Zeile "x<TAB>y<TAB>Art", nach Funktion und dann nach x geordnet. Art ist
"Hochpunkt", "Tiefpunkt", "Sattelpunkt" oder "Wendepunkt", bei zwei Funktionen mit " f1"
oder " f2" dahinter. x ist auf zehn Nachkommastellen richtig gerundet; Bereichsenden und
Ränder des Definitionsbereichs werden nie genannt.

Optionen:
  --x-min T          X min, als Text wie im Fenster (Dezimalkomma erlaubt); fehlt
  --x-max T          die Option, gilt die Vorgabe wie bei zeros
  --y-min T          Y min
  --y-max T          Y max
  --f1-file DATEI    F1 aus DATEI lesen, "-" für die Standardeingabe
  --f2-file DATEI    F2 aus DATEI lesen
  -h, --help         diese Hilfe zeigen

Ein Meldungsfenster des Programms wird zur Zeile "Achtung!!!: <Text>" auf stderr, ebenso
ein Bereich, in dem nicht alle Punkte bestimmt wurden ("Achtung!!!: Liste unvollständig:
...").

Rückgabewert: 1, wenn eine solche Zeile ausgegeben wurde, sonst 0; 2 bei einem falschen
Aufruf; 3, wenn eine Funktionsdatei nicht gelesen oder die Standardausgabe nicht
geschrieben werden kann.
)";

// The points of one function as lines; whether the budget left a part undecided.
bool write_points(std::string_view f, std::string_view suffix, const PlotRange& range,
                  OutputBuffer& out, StderrMessageSink& messages) {
    const CurveAnalysis found = analyse_curve(enclosure_of_text(f), range.x_min, range.x_max, {});
    // Compiled once for all points of the function; only this copy is put in lower case, the
    // analysis gets the text as given.
    CompiledFunction values("x", lower_case(f));
    for (const CurvePoint& point : found.points) {
        append_utf8(out, point.x_text);
        out.append('\t');
        // y belongs to the x as printed: x_text is read back into a number and the function is
        // evaluated there, so the two columns of a line agree with each other.
        append_utf8(out, cell_text(values.value_at(read_decimal(point.x_text))));
        out.append('\t');
        append_utf8(out, std::string(point_kind_text(point.kind)) + std::string(suffix));
        out.end_line();
    }
    for (const AnalysisNote& note : found.notes) messages.show_message(kWarningTitle, note.text);
    return !found.notes.empty();
}

}  // namespace

CLI::App* add_extrema_command(CLI::App& program, ExtremaCommand& command) {
    CLI::App* extrema =
        program.add_subcommand("extrema", "Hoch-, Tief-, Sattel- und Wendepunkte suchen");
    add_range_options(*extrema, command.range);
    add_function_options(*extrema, command.functions);
    use_help_text(*extrema, kHelp);
    return extrema;
}

int run_extrema_command(const ExtremaCommand& command) {
    int status = 0;
    const auto functions = function_texts(command.functions, "extrema", status);
    if (!functions) return status;
    StderrMessageSink messages;
    const std::optional<PlotRange> range = analysed_range(command.range, messages);
    // The range is dereferenced below, so a missing one has to end the run here. A function that
    // was not given takes part in the check as an empty text.
    if (!range || !functions_accepted({functions->f1, functions->f2}, messages)) return 1;
    // The suffix is there to tell two functions apart. With an empty F1 and "x^2" as F2, F2 is
    // analysed alone and its minimum is a plain "Tiefpunkt", without " f2".
    const bool both = !functions->f1.empty() && !functions->f2.empty();
    OutputBuffer out(STDOUT_FILENO);
    if (!functions->f1.empty())
        write_points(functions->f1, both ? " f1" : "", *range, out, messages);
    // F1's lines go out before the analysis of F2 begins and do not wait for it.
    out.flush();
    if (!functions->f2.empty())
        write_points(functions->f2, both ? " f2" : "", *range, out, messages);
    out.flush();
    // Notes about undecided parts went through the same sink as other warnings, so an incomplete
    // list gives 1 even though points were written.
    return messages.count() == 0 ? 0 : 1;
}

}  // namespace schnittpunkt
