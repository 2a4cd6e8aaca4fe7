#include "cli/at_command.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <string_view>

#include "cli/help_text.h"
#include "cli/line_reader.h"
#include "cli/number_fields.h"
#include "cli/output_buffer.h"
#include "cli/text_edge.h"
#include "cli/usage.h"
#include "expr/evaluate.h"
#include "functions/evaluate_at.h"

namespace schnittpunkt {
namespace {

constexpr std::string_view kHelp = R"(Aufruf: schnittpunkt-cli at [--detail] [--] [X AUSDRUCK]

Wertet die Funktion AUSDRUCK an der Stelle X aus, wie die Darstellung es tut: x wird als
Zahl in Klammern in den Text eingesetzt. X wird wie von C-strtod gelesen (Dezimalzahl,
hexadezimale Gleitkommazahl, inf, nan). Ohne X und AUSDRUCK ist jede Zeile der
Standardeingabe "X<TAB>AUSDRUCK"; ein leerer AUSDRUCK wertet den zuletzt gegebenen aus.
Ausgegeben wird je Auswertung eine Zeile mit dem Ergebnistext; er ist leer, wo die
Funktion an der Stelle keinen Wert hat.

Optionen:
  --detail     Ergebnistext, TAB, Fehlercode, TAB, die IEEE-754-Bits des Werts als
               16 Hexadezimalziffern, TAB, der ausgewertete Text mit eingesetztem x
  -h, --help   diese Hilfe zeigen

Ein X oder AUSDRUCK, der mit "-" beginnt, steht hinter "--":
  schnittpunkt-cli at -- -1.5 x^2

Rückgabewert: 0, wenn jede Auswertung eine Zahl ergab (Fehlercode 0), sonst 1;
2 bei einem falschen Aufruf.
)";

// Evaluates functions of x point by point, keeping its buffers from one point to the next.
class PointEvaluator {
  public:
    explicit PointEvaluator(bool detail) : detail_(detail) {}

    // Writes the line of one evaluation; true when it gave a number.
    bool evaluate(std::string_view x_text, std::string_view expression, OutputBuffer& out);

  private:
    bool detail_;
    std::string x_scratch_;
    std::string text_scratch_;
    std::string lowered_;
};

bool PointEvaluator::evaluate(std::string_view x_text, std::string_view expression,
                              OutputBuffer& out) {
    const double x = read_c_double(x_text, x_scratch_);
    lowered_ = lower_case(engine_text(expression, text_scratch_));
    double value = 0.0;
    int32_t code = 0;
    const std::string_view result = evaluate_at(x, &value, &code, "x", lowered_);
    append_utf8(out, result);
    if (detail_) {
        out.append('\t');
        append_int(out, code);
        out.append('\t');
        append_bits(out, value);
        out.append('\t');
        append_utf8(out, last_substituted_text());
    }
    out.append('\n');
    return code == 0 && is_number_text(result);
}

// One process keeps the engine's remembered expression from line to line, as the window does.
bool evaluate_lines(PointEvaluator& evaluator, OutputBuffer& out) {
    bool all_numbers = true;
    LineReader lines(STDIN_FILENO);
    for (std::string_view line; lines.next(line);) {
        const size_t tab = line.find('\t');
        const std::string_view x_text = line.substr(0, tab);
        const std::string_view expression =
            tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
        if (!evaluator.evaluate(x_text, expression, out)) all_numbers = false;
    }
    return all_numbers;
}

}  // namespace

CLI::App* add_at_command(CLI::App& program, AtCommand& command) {
    CLI::App* at = program.add_subcommand("at", "eine Funktion von x an einer Stelle auswerten");
    at->add_flag("--detail", command.detail);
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
    PointEvaluator evaluator(command.detail);
    const bool all_numbers =
        count == 0 ? evaluate_lines(evaluator, out)
                   : evaluator.evaluate(command.arguments[0], command.arguments[1], out);
    return all_numbers ? 0 : 1;
}

}  // namespace schnittpunkt
