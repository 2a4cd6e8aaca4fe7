/*
 * The tests follow a value table from its bounds to its cells. table_layout turns from, to and
 * step into a grid or names the problem, the grid gives the x of each row, table_x_text writes
 * that x, and TableColumn fills the cells of one function a block of rows at a time. The cells are
 * checked against evaluate_at, which gets the variable and the function on each call and so needs
 * no engine reset.
 */
#include "functions/value_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "functions/evaluate_at.h"

namespace schnittpunkt {
namespace {

struct GridCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    double from;
    double to;
    double step;
    TableProblem problem;
    // Compared only where problem is None; the 0 in the other cases is not checked.
    int64_t rows;
};

class TableGridTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(TableGridTest, RowsOrTheProblem) {
    const GridCase& c = GetParam();
    const TableLayout layout = table_layout(c.from, c.to, c.step);
    EXPECT_EQ(layout.problem, c.problem);
    if (c.problem == TableProblem::None) {
        EXPECT_EQ(layout.grid.rows, c.rows);
    }
}

// Both ends count as rows: 0 to 9999999 by 1 gives 10000000, the most allowed. A step that misses
// the end stops before it, so 0 to 1 by 0.3 has the rows 0, 0.3, 0.6 and 0.9. Equal bounds are a
// table of one row, not a wrong range.
INSTANTIATE_TEST_SUITE_P(
    Grids, TableGridTest,
    ::testing::Values(
        // 3 * 0.1 is 0.30000000000000004: the slack of a trillionth of the span takes it in.
        GridCase{"tenths_to_the_end", 0, 0.3, 0.1, TableProblem::None, 4},
        GridCase{"quarters", 0, 1, 0.25, TableProblem::None, 5},
        GridCase{"a_step_past_the_end", 0, 1, 0.3, TableProblem::None, 4},
        GridCase{"one_point", 2, 2, 1, TableProblem::None, 1},
        GridCase{"negative_bounds", -10, -5, 2.5, TableProblem::None, 3},
        GridCase{"the_most_rows", 0, 9999999, 1, TableProblem::None, 10000000},
        GridCase{"one_row_too_many", 0, 10000000, 1, TableProblem::TooManyRows, 0},
        GridCase{"zero_step", 0, 1, 0, TableProblem::RangeWrong, 0},
        GridCase{"negative_step", 0, 1, -0.1, TableProblem::RangeWrong, 0},
        GridCase{"reversed", 1, 0, 0.1, TableProblem::RangeWrong, 0},
        GridCase{"not_finite", 0, INFINITY, 1, TableProblem::RangeWrong, 0},
        GridCase{"nan_step", 0, 1, NAN, TableProblem::RangeWrong, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TableGrid, RowsAreEvaluatedAtTheProductNotASum) {
    const TableLayout layout = table_layout(0, 0.3, 0.1);
    EXPECT_EQ(layout.grid.x(3), 0.30000000000000004);
    // The row's x lies slightly past 0.3; rounding to ten decimals hides that in the text, while x
    // itself keeps it.
    EXPECT_EQ(table_x_text(layout.grid.x(3)), "0.3");
}

TEST(TableGrid, XTextHasTenDecimalsWithoutTrailingZeros) {
    EXPECT_EQ(table_x_text(-2), "-2");
    EXPECT_EQ(table_x_text(123.456), "123.456");
    EXPECT_EQ(table_x_text(1e-10), "0.0000000001");
    EXPECT_EQ(table_x_text(1e-11), "0");
    // Rounds to zero from below and must lose its minus too, so that no "-0" appears.
    EXPECT_EQ(table_x_text(-1e-11), "0");
    EXPECT_EQ(table_x_text(2.0 / 3.0), "0.6666666667");
}

// A column's cells, many rows at a time, are the texts `at` writes row by row: numbers, messages,
// empty cells where there is no value, across the end of a block and the grid's end.
TEST(TableColumn, CellsAreTheTextsAtWrites) {
    // The step is a power of two, so every x is exact and the critical points are really hit: row
    // 48 is 0 and row 64 is 1, the pole of 1/(x-1).
    const TableGrid grid{.from = -3, .step = 0.0625, .rows = 150};
    for (const char* function :
         {"sqrt(x)+1/(x-1)", "x)", "x,1", "ln(x)e2", "tan(x)*foo", "sin x", "x^2-2", "asin(x)"}) {
        TableColumn column(function);
        for (int64_t first = 0; first < grid.rows; first += TableColumn::kRowsAtOnce) {
            const auto cells = column.cells(grid, first);
            // The last block is shorter when the rows are no multiple of kRowsAtOnce.
            ASSERT_EQ(cells.size(), std::min<size_t>(TableColumn::kRowsAtOnce,
                                                     static_cast<size_t>(grid.rows - first)));
            for (size_t i = 0; i < cells.size(); ++i) {
                const double x = grid.x(first + static_cast<int64_t>(i));
                EXPECT_EQ(cells[i], evaluate_at(x, nullptr, nullptr, "x", function))
                    << function << " at x = " << x;
            }
        }
    }
}

}  // namespace
}  // namespace schnittpunkt
