/*
 * Computes the tangent to F at X and prints its slope and intercept as one tab-separated line.
 * add_tangent_command binds the positional arguments to a TangentCommand, which
 * run_tangent_command reads once parsing is done. The checks go from the argument count to X and
 * then F, and each failure returns before anything is written to stdout.
 */
#include "cli/tangent_command.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <string>
#include <string_view>

#include "analysis/tangent.h"
#include "cli/analysis_checks.h"
#include "cli/command_line.h"
#include "cli/function_options.h"
#include "cli/number_fields.h"
#include "cli/output_buffer.h"
#include "cli/stderr_message_sink.h"
#include "cli/text_edge.h"
#include "cli/usage.h"
#include "roots/cell_text.h"
#include "roots/enclosure_of_text.h"

namespace schnittpunkt {
namespace {

constexpr std::string_view kHelp = R"(Aufruf: schnittpunkt-cli tangent [--] X F

Schreibt die Tangente an F im Punkt X als Zeile "m<TAB>b" (y = m*x + b), wie "Analyse >
Tangente im markierten Punkt" im Fenster: zehn gültige Stellen, "0", wo der Wert 0 sein
kann. X wird gelesen wie bei at (Dezimalkomma erlaubt).

Ist die Tangente senkrecht, wird "Achtung!!!: Die Tangente ist senkrecht bei x = X" auf
stderr geschrieben; hat F in X keine Tangente (ein Knick, ein Pol, ein Sprung, kein
Wert), "Achtung!!!: keine Tangente bei x = X".

Rückgabewert: 1, wenn eine solche Zeile ausgegeben wurde, sonst 0; 2 bei einem falschen
Aufruf.
)";

}  // namespace

CLI::App* add_tangent_command(CLI::App& program, TangentCommand& command) {
    CLI::App* tangent = program.add_subcommand("tangent", "die Tangente an F im Punkt X");
    // CLI11 keeps a reference to command.arguments and fills it while parsing, so command must
    // outlive the parse.
    tangent->add_option("arguments", command.arguments);
    use_help_text(*tangent, kHelp);
    return tangent;
}

int run_tangent_command(const TangentCommand& command) {
    // This check must come before the two elements are indexed below.
    if (command.arguments.size() != 2) return usage_error("tangent", "erwartet X und F");
    const std::string& x_given = command.arguments[0];
    std::string scratch;
    double x = 0.0;
    if (!read_c_double(x_given, scratch, x)) {
        return usage_error("tangent", "X ist keine Zahl: \"" + x_given + "\"");
    }
    int status = 0;
    // F goes in alone, with the other two members left empty. When no texts come back, status
    // holds the exit code to return.
    const auto functions =
        function_texts(FunctionOptions{{command.arguments[1]}, {}, {}}, "tangent", status);
    if (!functions) return status;
    StderrMessageSink messages;
    if (!functions_accepted({functions->f1}, messages)) return 1;
    // Messages name X as the program writes the number, not as the user typed it.
    const std::string x_text = cell_text(x);
    const Dyadic at(x);
    const Tangent t = tangent_at(enclosure_of_text(functions->f1), at, at, x_text);
    if (t.kind == Tangent::Kind::Vertical) {
        messages.show_message(kWarningTitle, t.message);
        return 1;
    }
    if (t.kind == Tangent::Kind::None) {
        messages.show_message(kWarningTitle, "keine Tangente bei x = " + x_text);
        return 1;
    }
    // Reached only when the tangent is neither vertical nor missing, so slope and intercept are
    // there to print.
    OutputBuffer out(STDOUT_FILENO);
    append_utf8(out, t.slope);
    out.append('\t');
    append_utf8(out, t.intercept);
    out.end_line();
    out.flush();
    return 0;
}

}  // namespace schnittpunkt
