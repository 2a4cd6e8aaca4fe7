/*
 * Evaluates expressions one after another, taken from the command line or, when none is given
 * there, from the lines of standard input, and writes one output line for each. The output buffer
 * and the scratch string are made once and shared by the evaluations. An expression that gives no
 * number does not stop the run; it only turns the exit status to 1.
 */
#include "cli/eval_command.h"

#include <unistd.h>

#include <string_view>

#include "cli/line_reader.h"
#include "cli/number_fields.h"
#include "cli/output_buffer.h"
#include "cli/text_edge.h"
#include "expr/evaluate.h"

namespace schnittpunkt {
namespace {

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
    // Code 0 alone is not enough: the result text must read as a number too.
    return code == 0 && is_number_text(result);
}

}  // namespace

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
