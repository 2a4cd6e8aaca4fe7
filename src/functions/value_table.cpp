/*
 * Lays out an evenly spaced grid of x values, evaluates a function along it in batches and words
 * the results. table_layout checks the bounds and counts the rows; the grid it gives then goes to
 * TableColumn::cells, one stretch of rows per call. A refused layout keeps zero rows, for which
 * cells gives an empty span.
 */
#include "functions/value_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "expr/error_code.h"

namespace schnittpunkt {
namespace {

constexpr double kEndSlack = 1e-12;

// The number of rows of the grid, found from an estimate and corrected by the grid's own x.
int64_t row_count(const TableGrid& grid, double last) {
    const double estimate = std::floor((last - grid.from) / grid.step);
    // A huge span or a tiny step can make the quotient infinite, so it is turned away before the
    // cast to int64_t, which could not hold it.
    if (!(estimate < static_cast<double>(kMostTableRows))) return kMostTableRows + 1;
    // The quotient is rounded, so the loops settle the count by the grid's own x. The second ends
    // at kMostTableRows + 1 even where the step is too small to move x, as with from = to = 1e30
    // and step 1.
    auto rows = static_cast<int64_t>(estimate) + 1;
    while (rows > 0 && grid.x(rows - 1) > last) --rows;
    while (rows <= kMostTableRows && grid.x(rows) <= last) ++rows;
    return rows;
}

}  // namespace

TableLayout table_layout(double from, double to, double step) {
    TableLayout layout;
    const bool finite = std::isfinite(from) && std::isfinite(to) && std::isfinite(step);
    if (!finite || !(step > 0) || to < from) {
        layout.problem = TableProblem::RangeWrong;
        return layout;
    }
    layout.grid = TableGrid{.from = from, .step = step};
    const int64_t rows = row_count(layout.grid, to + kEndSlack * std::abs(to - from));
    if (rows > kMostTableRows) {
        layout.problem = TableProblem::TooManyRows;
        return layout;
    }
    layout.grid.rows = rows;
    return layout;
}

std::string_view table_problem_text(TableProblem problem) {
    switch (problem) {
        case TableProblem::RangeWrong:
            return "Bereich falsch definiert";
        case TableProblem::TooManyRows:
            return "Zu viele Zeilen";
        case TableProblem::None:
            break;
    }
    return {};
}

std::span<const std::string> TableColumn::cells(const TableGrid& grid, int64_t first) {
    // With 100 rows, first = 64 gives 36 cells and first = 128 gives none.
    const auto count = static_cast<size_t>(
        std::clamp<int64_t>(grid.rows - first, 0, static_cast<int64_t>(kRowsAtOnce)));
    for (size_t i = 0; i < count; ++i) x_[i] = grid.x(first + static_cast<int64_t>(i));
    function_.evaluate_many(std::span(x_.data(), count), std::span(points_.data(), count));
    for (size_t i = 0; i < count; ++i) {
        const CompiledFunction::Point& point = points_[i];
        const bool no_value = means_no_value(point.code);
        cells_[i].assign(no_value ? std::string_view() : function_.text_of_point(x_[i], point));
    }
    return std::span(cells_.data(), count);
}

std::string table_x_text(double x) {
    // The longest text has 321 characters: sign, 309 digits, point and ten decimals.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 10);
    std::string text(buffer, result.ptr);
    const size_t point = text.find('.');
    if (point != std::string::npos) {
        size_t end = text.size();
        while (end > point + 1 && text[end - 1] == '0') --end;
        // Only zeros followed the point, so it goes too: "2.0000000000" becomes "2".
        if (end == point + 1) --end;
        text.resize(end);
    }
    // A small negative x such as -1e-11 rounds to "-0.0000000000" and is cut to "-0".
    return text == "-0" ? "0" : text;
}

}  // namespace schnittpunkt
