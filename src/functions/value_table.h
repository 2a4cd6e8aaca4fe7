#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "functions/compiled_function.h"

namespace schnittpunkt {

// The rows of a value table: x(i) = from + i * step for i = 0, 1, ... while x(i) <= to plus a
// trillionth of the span, so that 0 to 0.3 by 0.1 has four rows although 3 * 0.1 lies above 0.3.
struct TableGrid {
    double from = 0.0;
    double step = 1.0;
    int64_t rows = 0;

    // The double at which row i's functions are evaluated (0.30000000000000004 in the example).
    double x(int64_t row) const { return from + static_cast<double>(row) * step; }
};

inline constexpr int64_t kMostTableRows = 10'000'000;

enum class TableProblem {
    None,
    RangeWrong,   // a bound or the step not finite, step <= 0, or to < from
    TooManyRows,  // more than kMostTableRows
};

struct TableLayout {
    TableGrid grid;
    TableProblem problem = TableProblem::None;
};

TableLayout table_layout(double from, double to, double step);

// The message of a problem, as the window and the CLI show it (Windows-1252).
std::string_view table_problem_text(TableProblem problem);

// One function's column of a table, its cells worked out many rows at a time: each the result
// text that `at` writes for the row's x, empty where the function has no value.
class TableColumn {
  public:
    static constexpr size_t kRowsAtOnce = 64;

    explicit TableColumn(std::string_view function) : function_("x", function) {}

    // The cells of rows first, first + 1, ... (at most kRowsAtOnce, and not past the grid's
    // end); they hold until the next call.
    std::span<const std::string> cells(const TableGrid& grid, int64_t first);

  private:
    CompiledFunction function_;
    std::array<double, kRowsAtOnce> x_{};
    std::array<CompiledFunction::Point, kRowsAtOnce> points_{};
    std::array<std::string, kRowsAtOnce> cells_;
};

// x as a row shows it: ten decimals, trailing zeros dropped ("0.3", "-2", "0.0000000001").
std::string table_x_text(double x);

}  // namespace schnittpunkt
