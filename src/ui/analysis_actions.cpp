// The actions of the Analyse menu beyond the search: the list of Extrem- und Wendepunkte, run on
// the worker as the search is, and the tangent at the marked row, shown in its box.
#include <QLineEdit>
#include <memory>

#include "ui/curve_listing.h"
#include "ui/engine_text.h"
#include "ui/input_field.h"
#include "ui/main_window.h"
#include "ui/plot_view.h"
#include "ui/result_list_view.h"
#include "ui/tangent_dialog.h"
#include "ui/tangent_request.h"
#include "ui/widget_table.h"

namespace schnittpunkt {

void MainWindow::on_curve_points_requested() {
    if (replace_running_work([this] { on_curve_points_requested(); })) return;
    run_action(Action::Analysis, [this] { curve_points_action(); });
}

void MainWindow::on_tangent_requested() {
    if (replace_running_work([this] { on_tangent_requested(); })) return;
    run_action(Action::Tangent, [this] { tangent_action(); });
}

void MainWindow::curve_points_action() {
    fill_empty_range();
    const PlotInputs inputs = read_plot_inputs();
    const int width = plot_view()->width();
    const int height = plot_view()->height();
    auto listing = std::make_shared<CurveListing>();
    const auto analyse = [inputs, listing](MessageSink& messages, const std::atomic<bool>& cancel) {
        *listing = list_curve_points(inputs, messages, cancel);
    };
    const auto fill_list = [this, listing] { show_curve_listing(*listing, *result_list()); };
    if (result_list()->selected_row() == -1) {
        run_in_work(analyse, fill_list);
        return;
    }
    // The marker of a removed row must go with it.
    draw_picture_in_work(
        [inputs, width, height, analyse](Canvas& canvas, MessageSink& messages,
                                         const std::atomic<bool>& cancel) {
            canvas.set_colour(kBlankColour);
            canvas.fill_rect(0, 0, width, height);
            draw_plot(inputs, width, height, canvas, messages, &cancel);
            analyse(messages, cancel);
        },
        fill_list);
}

void MainWindow::tangent_action() {
    const std::optional<TangentRequest> request =
        tangent_request(*result_list(), result_list()->selected_row(), read_plot_inputs());
    if (!request) {
        messages().show_message("Achtung!", "kein Punkt markiert");
        return;
    }
    auto tangent = std::make_shared<Tangent>();
    run_in_work(
        [request = *request, tangent](MessageSink&, const std::atomic<bool>& cancel) {
            *tangent = tangent_of(request, cancel);
        },
        [this, request = *request, tangent] {
            if (tangent->kind == Tangent::Kind::Vertical) {
                messages().show_message("Achtung!!!", tangent->message);
                return;
            }
            if (tangent->kind == Tangent::Kind::None) {
                messages().show_message("Achtung!!!", "keine Tangente bei x = " + request.x_text);
                return;
            }
            const QString name =
                request.function == 1 ? QStringLiteral("f1") : QStringLiteral("f2");
            TangentDialog box(this, name, from_engine_text(request.x_text), *tangent);
            if (box.exec() == QDialog::Accepted) take_tangent_into_f2(box.line());
        });
}

// An edit as typed (the list and the picture are cleared once the box has closed), then the plot.
void MainWindow::take_tangent_into_f2(const QString& line) {
    input(WidgetId::F2Input)->setText(line);
    queue_action([this] { on_plot_clicked(); });
}

}  // namespace schnittpunkt
