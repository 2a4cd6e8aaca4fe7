/*
 * Prints a value table of one or two functions to stdout, one tab-separated line per x.
 * run_table_command reads the bounds and the step, checks the functions and lays out the grid; it
 * returns 1 if a message was shown by then, so a refused table leaves stdout empty. Only after
 * that does write_rows fetch the cells block by block and print them. The functions travel as
 * lower-cased Windows-1252 texts and become UTF-8 again on output.
 */
#include "cli/table_command.h"

#include <unistd.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/output_buffer.h"
#include "cli/stderr_message_sink.h"
#include "cli/text_edge.h"
#include "cli/usage.h"
#include "derivative/derivative_function.h"
#include "expr/cp1252.h"
#include "expr/decimal_text.h"
#include "expr/lower_case.h"
#include "functions/evaluate_at.h"
#include "functions/value_table.h"

namespace schnittpunkt {
namespace {

constexpr std::string_view kTitle = "Achtung!!!";

// A function is checked at x = 0 as the plot checks it; the message names it, or nothing.
bool function_accepted(const std::string& lowered, int number, MessageSink& messages) {
    // An empty text is accepted without being evaluated, so it can't cause a message.
    if (lowered.empty()) return true;
    const std::string result(evaluate_at(0.0, nullptr, nullptr, "x", lowered));
    if (accepts_function(result)) return true;
    messages.show_message(
        kTitle, "Funktion " + std::to_string(number) + " ist falsch definiert: " + result);
    return false;
}

void write_rows(const TableGrid& grid, const std::vector<std::string>& functions,
                std::vector<DerivativeFunction>& derivatives) {
    OutputBuffer out(STDOUT_FILENO);
    std::vector<TableColumn> columns;
    columns.reserve(functions.size());
    for (const std::string& function : functions) columns.emplace_back(function);
    std::vector<std::span<const std::string>> cells(columns.size());
    std::string slope;
    // The inner loop takes its length from the cells returned for the block, not from kRowsAtOnce.
    // cells.front() needs at least one function, which the count check in run_table_command
    // ensures.
    for (int64_t first = 0; first < grid.rows; first += TableColumn::kRowsAtOnce) {
        for (size_t c = 0; c < columns.size(); ++c) cells[c] = columns[c].cells(grid, first);
        for (size_t i = 0; i < cells.front().size(); ++i) {
            const double x = grid.x(first + static_cast<int64_t>(i));
            out.append(table_x_text(x));
            for (const std::span<const std::string> column : cells) {
                out.append('\t');
                append_utf8(out, column[i]);
            }
            for (DerivativeFunction& derivative : derivatives) {
                out.append('\t');
                // append_slope_text adds to the string, so the last slope must go first. Where f'
                // has no value the string stays empty, but the tab is already written and later
                // columns keep their place.
                slope.clear();
                append_slope_text(slope, derivative.slope_at(x));
                out.append(slope);
            }
            out.end_line();
        }
    }
    out.flush();
}

}  // namespace

int run_table_command(const TableCommand& command) {
    const size_t count = command.functions.size();
    if (count != 1 && count != 2) return usage_error("table", "erwartet F1 und höchstens F2");
    const double from = read_range_text(utf8_to_cp1252(command.from));
    const double to = read_range_text(utf8_to_cp1252(command.to));
    // Without a step, -10 to 10 gives (10 - -10) / 10 = 2.
    const double step =
        command.step.empty() ? (to - from) / 10 : read_range_text(utf8_to_cp1252(command.step));
    StderrMessageSink messages;
    std::vector<std::string> functions;
    bool accepted = true;
    for (size_t i = 0; i < count; ++i) {
        functions.push_back(lower_case(utf8_to_cp1252(command.functions[i])));
        // The call stands left of && so that F2 is still checked, and its message shown, when F1
        // was refused.
        accepted =
            function_accepted(functions.back(), static_cast<int>(i) + 1, messages) && accepted;
    }
    const TableLayout layout = table_layout(from, to, step);
    // A problem of the grid is reported only when the functions are in order.
    if (accepted && layout.problem != TableProblem::None) {
        messages.show_message(kTitle, table_problem_text(layout.problem));
    }
    if (messages.count() != 0) return 1;
    std::vector<DerivativeFunction> derivatives;
    if (command.derivatives) {
        for (const std::string& function : functions) derivatives.emplace_back(function);
    }
    write_rows(layout.grid, functions, derivatives);
    return 0;
}

}  // namespace schnittpunkt
