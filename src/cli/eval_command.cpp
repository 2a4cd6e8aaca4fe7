#include "cli/eval_command.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <string_view>

#include "cli/help_text.h"
#include "cli/line_reader.h"
#include "cli/number_fields.h"
#include "cli/output_buffer.h"
#include "cli/text_edge.h"
#include "expr/evaluate.h"

namespace schnittpunkt {
namespace {

constexpr std::string_view kHelp = R"(Aufruf: schnittpunkt-cli eval [--detail] [--] [AUSDRUCK ...]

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

// Evaluates one UTF-8 expression and writes its line; true when it gave a number.
bool evaluate_line(std::string_view utf8, bool detail, OutputBuffer& out, std::string& scratch) {
    double value = 0.0;
    int32_t code = 0;
    const std::string_view result = evaluate_expression(engine_text(utf8, scratch), &value, &code);
    append_utf8(out, result);
    if (detail) {
        out.append('\t');
        append_int(out, code);
        out.append('\t');
        append_bits(out, value);
    }
    out.end_line();
    return code == 0 && is_number_text(result);
}

}  // namespace

CLI::App* add_eval_command(CLI::App& program, EvalCommand& command) {
    CLI::App* eval = program.add_subcommand("eval", "Ausdrücke auswerten");
    eval->add_flag("--detail", command.detail);
    eval->add_option("expressions", command.expressions);
    use_help_text(*eval, kHelp);
    return eval;
}

int run_eval_command(const EvalCommand& command) {
    OutputBuffer out(STDOUT_FILENO);
    std::string scratch;
    bool all_numbers = true;
    const auto evaluate = [&](std::string_view expression) {
        if (!evaluate_line(expression, command.detail, out, scratch)) all_numbers = false;
    };
    if (command.expressions.empty()) {
        LineReader lines(STDIN_FILENO, out);
        for (std::string_view line; lines.next(line);) evaluate(line);
    } else {
        for (const std::string& expression : command.expressions) evaluate(expression);
    }
    out.flush();
    return all_numbers ? 0 : 1;
}

}  // namespace schnittpunkt
