#include "roots/intersections.h"

#include <cmath>
#include <optional>

#include "expr/decimal_text.h"
#include "expr/evaluate.h"
#include "functions/compiled_function.h"
#include "functions/evaluate_at.h"
#include "roots/cell_text.h"
#include "roots/difference.h"
#include "roots/zero_scan.h"

namespace schnittpunkt {
namespace {

constexpr std::string_view kVariable = "x";
constexpr std::string_view kMessageTitle = "Achtung!!!";
constexpr std::string_view kMessageText = "eine der Funktionen ist falsch definiert";

std::string difference_text(std::string_view f1, std::string_view f2) {
    std::string d(f1);
    if (!f2.empty()) {
        d += "-(";
        d += f2;
        d += ")";
    }
    return d;
}

void append_point(ResultList& results, double x) {
    results.append_row();
    results.set_cell(results.row_count() - 1, 0, cell_text(x));
}

class ResultRows : public ZeroSink {
  public:
    explicit ResultRows(ResultList& results) : results_(results) {}
    void add_zero(double x) override { append_point(results_, x); }

  private:
    ResultList& results_;
};

// Every row present, earlier searches' included, gets y = f1 at its listed (rounded) x; without
// f1, the difference -(f2) gives y (as evaluate_at keeps the remembered text for an empty one).
void fill_y_column(std::string_view f1, CompiledFunction& difference, ResultList& results) {
    std::optional<CompiledFunction> first;
    if (!f1.empty()) first.emplace(kVariable, lower_case(f1));
    CompiledFunction& function = first ? *first : difference;
    const int rows = results.row_count();
    for (int r = 0; r < rows; ++r) {
        const double x = read_decimal(results.cell(r, 0));
        results.set_cell(r, 1, cell_text(function.value_at(x)));
    }
}

}  // namespace

bool find_intersections(std::string_view f1, std::string_view f2, const RangeTexts& range,
                        int32_t view_width, ResultList& results, MessageSink& messages,
                        SearchCost* cost, const std::atomic<bool>* cancel) {
    const std::string d = difference_text(f1, f2);
    if (d.empty()) return false;
    const PlotRange plot_range = read_plot_range(range);
    if (range.all_empty()) return false;
    CompiledFunction function(kVariable, lower_case(d));
    if (!accepts_function(function.evaluate_with_text(0.0, nullptr, nullptr))) {
        messages.show_message(kMessageTitle, kMessageText);
        return false;
    }
    Difference difference(function);
    ResultRows rows(results);
    scan_for_zeros(difference, plot_range, view_width, rows, ScanOptions{.cancel = cancel});
    if (cost) cost->evaluations = difference.evaluations();
    if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) return true;
    fill_y_column(f1, function, results);
    return true;
}

}  // namespace schnittpunkt
