// "Analyse > Flächen zwischen den Graphen": the areas are listed on the worker, as the search's
// rows are, and a selected row shades its region under the curves.
#include <QLineEdit>
#include <memory>

#include "plot/region_shade.h"
#include "ui/area_rows.h"
#include "ui/background_work.h"
#include "ui/engine_text.h"
#include "ui/main_window.h"
#include "ui/plot_view.h"
#include "ui/result_list_view.h"
#include "ui/widget_table.h"

namespace schnittpunkt {

void MainWindow::on_areas_clicked() {
    // With work running, this cancels it and queues the same call, which comes back once the
    // worker has ended.
    if (replace_running_work([this] { on_areas_clicked(); })) return;
    run_action(Action::Areas, [this] { areas_action(); });
}

// Goes through the click handlers, not the actions themselves, so that work still running is
// replaced first.
void MainWindow::rerun_list_action(ListContent content) {
    switch (content) {
        case ListContent::Areas:
            on_areas_clicked();
            return;
        case ListContent::CurvePoints:
            on_curve_points_requested();
            return;
        case ListContent::Intersections:
            on_intersect_clicked();
            return;
    }
}

// The content check matters because the search and curve point actions leave area_spans_ as it
// was. Rows without a span give nullopt: -1, or row 3 when two areas and the Summe fill spans 0 to
// 2.
std::optional<std::pair<double, double>> MainWindow::shaded_span(int row) const {
    if (result_list()->content() != ListContent::Areas || row < 0 ||
        row >= static_cast<int>(area_spans_.size()))
        return std::nullopt;
    return area_spans_[row];
}

void MainWindow::areas_action() {
    fill_empty_range();
    // Read here on the window's thread; the worker gets copies and touches no widget.
    const PlotInputs inputs = read_plot_inputs();
    const int width = plot_view()->width();
    const int height = plot_view()->height();
    auto rows = std::make_shared<AreaRows>();
    // Runs on the window's thread and only if the work finished, so a cancelled run leaves the old
    // list and spans in place.
    const auto fill_list = [this, rows] {
        result_list()->set_content(ListContent::Areas);
        area_spans_ = rows->spans;
        ResultListRows list(*result_list());
        for (const auto& row : rows->rows) {
            list.append_row();
            for (int column = 0; column < 3; ++column)
                list.set_cell(list.row_count() - 1, column, row[column]);
        }
        // Notes come after the rows, so row indices still match the spans.
        for (const std::string& note : rows->notes)
            result_list()->add_note_row(from_engine_text(note));
        result_list()->fit_columns();
    };
    // A shade or a marker of the list before goes with it.
    draw_picture_in_work(
        [inputs, width, height, rows](Canvas& canvas, MessageSink& messages,
                                      const std::atomic<bool>& cancel) {
            canvas.set_colour(kBlankColour);
            canvas.fill_rect(0, 0, width, height);
            // The plot goes first, so its boxes are shown before those of the listing.
            draw_plot(inputs, width, height, canvas, messages, &cancel);
            list_areas(inputs, *rows, messages, cancel);
        },
        fill_list);
}

}  // namespace schnittpunkt
