/*
 * Computes the signed integral of F1 - F2 between two limits and writes it as one line. The two
 * functions are first joined into one difference text, and the checks and the integration work on
 * that text alone. A refused integral gives only a warning, a value gives its line and status 0,
 * and any other outcome gives both a line and a warning with status 1.
 */
#include "cli/integral_command.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cmath>
#include <string_view>

#include "areas/integral.h"
#include "cli/analysis_checks.h"
#include "cli/command_line.h"
#include "cli/output_buffer.h"
#include "cli/range_options.h"
#include "cli/stderr_message_sink.h"
#include "cli/text_edge.h"
#include "cli/usage.h"
#include "expr/cp1252.h"
#include "expr/decimal_text.h"
#include "roots/difference_text.h"

namespace schnittpunkt {
namespace {

// The default limits named here are not set in add_integral_command; they have to match what
// command.from and command.to hold before parsing.
constexpr std::string_view kHelp = R"(Aufruf: schnittpunkt-cli integral [OPTIONEN] [--] F1 [F2]

Schreibt das Integral von F1 - F2 (von F1, wenn F2 fehlt) von A bis B als eine Zeile, mit
Vorzeichen: Teile, in denen F2 über F1 liegt, zählen negativ. Der Wert hat zehn gültige
Stellen, jede davon richtig; "0", wo er 0 sein kann. Ist B kleiner als A, ist das
Integral das negative von B bis A.

Optionen:
  --from A           untere Grenze (Vorgabe -10; Dezimalkomma erlaubt)
  --to B             obere Grenze (Vorgabe 10)
  --f1-file DATEI    F1 aus DATEI lesen, "-" für die Standardeingabe
  --f2-file DATEI    F2 aus DATEI lesen
  -h, --help         diese Hilfe zeigen

Liegt zwischen A und B eine Polstelle oder Definitionslücke, wird "Achtung!!!: Integral
nicht bestimmbar: Polstelle oder Definitionslücke bei x = X" auf stderr geschrieben; kann
der Wert nicht sicher bestimmt werden, steht "nicht bestimmbar" auf stdout und
"Achtung!!!: Integral nicht bestimmbar: zu viele Rechenschritte" auf stderr.

Rückgabewert: 1, wenn eine Zeile "Achtung!!!" ausgegeben wurde, sonst 0; 2 bei einem
falschen Aufruf; 3, wenn eine Funktionsdatei nicht gelesen oder die Standardausgabe nicht
geschrieben werden kann.
)";

}  // namespace

CLI::App* add_integral_command(CLI::App& program, IntegralCommand& command) {
    CLI::App* integral = program.add_subcommand("integral", "das Integral von F1 - F2");
    integral->add_option("--from", command.from)->check(value_given());
    integral->add_option("--to", command.to)->check(value_given());
    add_function_options(*integral, command.functions);
    use_help_text(*integral, kHelp);
    return integral;
}

int run_integral_command(const IntegralCommand& command) {
    int status = 0;
    const auto functions = function_texts(command.functions, "integral", status);
    if (!functions) return status;
    const std::string d = difference_text(functions->f1, functions->f2);
    // function_texts counts the arguments without looking at their content, so an F1 given as an
    // empty argument gets as far as this test.
    if (d.empty()) return usage_error("integral", "erwartet F1 und höchstens F2");
    StderrMessageSink messages;
    const double from = read_range_text(utf8_to_cp1252(command.from));
    const double to = read_range_text(utf8_to_cp1252(command.to));
    // The limits were stored as typed and become numbers only after parsing, so an unusable one is
    // reported as a warning with status 1, not as a usage error with 2. Their order is not tested:
    // from may be greater than to.
    if (!std::isfinite(from) || !std::isfinite(to)) {
        messages.show_message(kWarningTitle, "Bereich falsch definiert");
        return 1;
    }
    if (!functions_accepted({d}, messages)) return 1;
    const SignedIntegral integral = signed_integral(d, from, to, {});
    // The text holds the reason here, not a result, so it goes to standard error and nothing is
    // written to standard output.
    if (integral.kind == AreaRow::Kind::Refused) {
        messages.show_message(kWarningTitle, integral.text);
        return 1;
    }
    OutputBuffer out(STDOUT_FILENO);
    append_utf8(out, integral.text);
    out.end_line();
    // Flushed before the warning below, so that the result line comes first where both streams end
    // up in the same place.
    out.flush();
    if (integral.kind == AreaRow::Kind::Value) return 0;
    messages.show_message(kWarningTitle, "Integral nicht bestimmbar: zu viele Rechenschritte");
    return 1;
}

}  // namespace schnittpunkt
