/*
 * Finds the intersections of F1 and F2, or the zeros of F1, and prints one tab-separated line per
 * point. add_zeros_command binds the options to a ZerosCommand; run_zeros_command then checks the
 * width, gets the function texts and has find_intersections fill a ResultRows and report through a
 * message sink. The rows go to stdout first, then the notes kept in the same ResultRows go to
 * stderr. Both the sink's count and the notes decide the exit status.
 */
#include "cli/zeros_command.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/command_line.h"
#include "cli/number_fields.h"
#include "cli/output_buffer.h"
#include "cli/stderr_message_sink.h"
#include "cli/text_edge.h"
#include "cli/usage.h"
#include "roots/intersections.h"
#include "roots/result_rows.h"

namespace schnittpunkt {
namespace {

// The bound of plot's picture: a width the window could show.
constexpr int32_t kMaxWidth = 32767;

constexpr std::string_view kHelp = R"(Aufruf: schnittpunkt-cli zeros [OPTIONEN] [--] [F1] [F2]

Sucht die Schnittpunkte von F1 und F2, oder die Nullstellen von F1, wenn F2 fehlt, wie
der Knopf "Schnittpunkte/Nullstellen" es tut, und schreibt je Punkt eine Zeile
"x<TAB>y". F1 oder F2 darf "" sein.

Optionen:
  --width N          Breite der Darstellung in Pixeln, 1 bis 32767 (Vorgabe 550); sie
                     ändert die Zeilen nicht
  --x-min T          X min, als Text wie im Fenster (Dezimalkomma erlaubt); fehlt
  --x-max T          die Option, bleibt das Feld leer
  --y-min T          Y min
  --y-max T          Y max
  --f1-file DATEI    F1 aus DATEI lesen, "-" für die Standardeingabe
  --f2-file DATEI    F2 aus DATEI lesen; die Argumente füllen die übrigen Stellen
  -h, --help         diese Hilfe zeigen

Werte und Funktionen, die mit "-" beginnen, stehen hinter "--" oder direkt an der
Option: --x-min=-3.
Eine Funktionsdatei ist UTF-8 wie die Argumente und hat höchstens 16777216 Zeichen
wie ein Eingabefeld des Fensters; ein LF oder CR LF am Ende gehört nicht dazu. Nur
eine der beiden kann "-" sein.
Jede Zeile x ist auf zehn Nachkommastellen richtig gerundet; die Breite ändert die
Zeilen nicht. Ein Meldungsfenster des Programms wird zur Zeile "Achtung!!!: <Text>" auf
stderr, ebenso ein Bereich, in dem nicht alle Nullstellen bestimmt wurden ("Achtung!!!:
Liste unvollständig: ..."); ein Bereich, in dem die Funktion 0 ist (oder F1 und F2
gleich sind), wird zur Zeile "Hinweis: <Text>".

Rückgabewert: 1, wenn eine Meldung oder "Liste unvollständig" ausgegeben wurde, sonst 0; 2 bei einem falschen Aufruf
(auch einer zu langen Funktionsdatei); 3, wenn eine Funktionsdatei nicht gelesen oder die
Standardausgabe nicht geschrieben werden kann.
)";

void write_rows(const ResultRows& found, OutputBuffer& out) {
    for (const ResultRows::Row& row : found.rows()) {
        append_utf8(out, row[0]);
        out.append('\t');
        append_utf8(out, row[1]);
        out.end_line();
    }
}

// The notes as stderr lines after the rows; whether one says the list is incomplete.
bool write_notes(const ResultRows& found) {
    // This sink is separate from the one in run_zeros_command, so its count doesn't reach the exit
    // status. A "Hinweis" line alone therefore still ends with 0.
    StderrMessageSink lines;
    bool incomplete = false;
    for (const auto& [kind, text] : found.notes()) {
        const bool open = kind == ResultList::NoteKind::Incomplete;
        lines.show_message(open ? "Achtung!!!" : "Hinweis", text);
        // One incomplete note is enough; later notes of another kind don't reset the flag.
        incomplete = incomplete || open;
    }
    return incomplete;
}

}  // namespace

CLI::App* add_zeros_command(CLI::App& program, ZerosCommand& command) {
    CLI::App* zeros = program.add_subcommand("zeros", "Schnittpunkte oder Nullstellen suchen");
    // The width stays a text here, so that run_zeros_command can check it and quote it as given in
    // its own error message.
    zeros->add_option("--width", command.width)->check(value_given());
    add_range_options(*zeros, command.range);
    add_function_options(*zeros, command.functions);
    use_help_text(*zeros, kHelp);
    return zeros;
}

int run_zeros_command(const ZerosCommand& command) {
    int32_t width = 0;
    // Both ends of the range are allowed, as the error text says.
    if (!read_int32(command.width, 1, kMaxWidth, width)) {
        return usage_error("zeros", "--width erwartet eine ganze Zahl von 1 bis 32767, nicht \"" +
                                        command.width + "\"");
    }
    int status = 0;
    const auto functions = function_texts(command.functions, "zeros", status);
    // function_texts has set status to the exit code when it returns nothing.
    if (!functions) return status;
    ResultRows rows;
    StderrMessageSink messages;
    find_intersections(functions->f1, functions->f2, engine_range(command.range), width, rows,
                       messages);
    OutputBuffer out(STDOUT_FILENO);
    // Rows are printed even if find_intersections showed a message, so status 1 doesn't mean that
    // stdout is empty.
    write_rows(rows, out);
    // Flushed before write_notes, so that the rows come ahead of the notes when both streams go to
    // the same terminal.
    out.flush();
    const bool incomplete = write_notes(rows);
    // Two rows with a "Hinweis" note and no message give 0; the same rows with an incomplete note
    // give 1.
    return messages.count() == 0 && !incomplete ? 0 : 1;
}

}  // namespace schnittpunkt
