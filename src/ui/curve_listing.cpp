/*
 * Collects the notable points of both functions over the plot's x range and shows them as table
 * rows. Gathering touches no widget: it checks the range, then that both texts have a value at x =
 * 0, and only then analyses f1 and after it f2. Filling the table is a separate step that stores
 * each point in the x cell of its row, where the lookup by row finds it again.
 */
#include "ui/curve_listing.h"

#include <cmath>
#include <string_view>

#include "expr/decimal_text.h"
#include "expr/evaluate.h"
#include "functions/compiled_function.h"
#include "functions/evaluate_at.h"
#include "roots/cell_text.h"
#include "roots/enclosure_of_text.h"
#include "ui/engine_text.h"
#include "ui/result_list_view.h"

namespace schnittpunkt {
namespace {

constexpr std::string_view kTitle = "Achtung!!!";

// An empty text means the function is not given, so it passes; one function alone can be listed.
bool has_value_at_zero(const std::string& f) {
    if (f.empty()) return true;
    CompiledFunction function("x", lower_case(f));
    return accepts_function(function.evaluate_with_text(0.0, nullptr, nullptr));
}

void add_points_of(const std::string& f, int number, const PlotRange& range,
                   const std::atomic<bool>& cancel, CurveListing& listing) {
    // The flag is tested here and also handed to the analysis, so a cancel during f1 skips f2 as
    // well; what was found until then stays in the listing.
    if (f.empty() || cancel.load(std::memory_order_relaxed)) return;
    AnalysisControl control;
    control.cancel = &cancel;
    CurveAnalysis found = analyse_curve(enclosure_of_text(f), range.x_min, range.x_max, control);
    CompiledFunction values("x", lower_case(f));
    for (CurvePoint& point : found.points) {
        // y is taken at the number the x text spells, so the two cells of a row agree. It must be
        // computed before the next line moves the point, and x_text with it, away.
        std::string y = cell_text(values.value_at(read_decimal(point.x_text)));
        listing.points.push_back(ListedPoint{number, std::move(point), std::move(y)});
    }
    for (AnalysisNote& note : found.notes) listing.notes.push_back(std::move(note.text));
}

QTableWidgetItem* selectable_item(const std::string& text) {
    auto* item = new QTableWidgetItem(from_engine_text(text));
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

}  // namespace

CurveListing list_curve_points(const PlotInputs& inputs, MessageSink& messages,
                               const std::atomic<bool>& cancel) {
    CurveListing listing;
    if (inputs.f1.empty() && inputs.f2.empty()) return listing;
    const PlotRange range = read_plot_range(inputs.range);
    // Written as a negated "<" so that a NaN end fails too; equal ends such as 2 and 2 are refused
    // as well. Infinite ends pass the comparison and need their own test.
    if (!(range.x_min < range.x_max) || !std::isfinite(range.x_min) ||
        !std::isfinite(range.x_max)) {
        messages.show_message(kTitle, "Bereich falsch definiert");
        return listing;
    }
    if (!has_value_at_zero(inputs.f1) || !has_value_at_zero(inputs.f2)) {
        messages.show_message(kTitle, "eine der Funktionen ist falsch definiert");
        return listing;
    }
    add_points_of(inputs.f1, 1, range, cancel, listing);
    add_points_of(inputs.f2, 2, range, cancel, listing);
    return listing;
}

void show_curve_listing(const CurveListing& listing, ResultListView& list) {
    list.set_content(ListContent::CurvePoints);
    for (const ListedPoint& listed : listing.points) {
        // Points go in above the note rows, which stay at the bottom.
        const int row = list.rowCount() - list.note_rows();
        list.insertRow(row);
        const std::string kind = std::string(point_kind_text(listed.point.kind)) +
                                 (listed.function == 1 ? " f1" : " f2");
        QTableWidgetItem* x = selectable_item(listed.point.x_text);
        x->setData(Qt::UserRole, QVariant::fromValue(listed));
        list.setItem(row, 0, x);
        list.setItem(row, 1, selectable_item(listed.y_text));
        list.setItem(row, 2, selectable_item(kind));
    }
    for (const std::string& note : listing.notes) list.add_note_row(from_engine_text(note));
    list.fit_columns();
}

std::optional<ListedPoint> listed_point(const ResultListView& list, int row) {
    if (row < 0 || list.content() != ListContent::CurvePoints) return std::nullopt;
    const QTableWidgetItem* x = list.item(row, 0);
    if (x == nullptr) return std::nullopt;
    const QVariant data = x->data(Qt::UserRole);
    // value() would turn missing or foreign data into a default point of f1, so the stored type is
    // compared first.
    if (data.metaType() != QMetaType::fromType<ListedPoint>()) return std::nullopt;
    return data.value<ListedPoint>();
}

}  // namespace schnittpunkt
