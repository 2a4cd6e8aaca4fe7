#include "cli/at_command.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/at_points.h"
#include "cli/line_reader.h"
#include "cli/number_fields.h"
#include "cli/output_buffer.h"
#include "cli/usage.h"
#include "messages/visible_text.h"

namespace schnittpunkt {
namespace {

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
