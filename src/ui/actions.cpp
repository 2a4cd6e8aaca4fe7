// The actions the window's events run: each opens the plot picture for drawing, calls the
// plot driver or the search, closes the picture and hands it to the plot view; the picture is
// recorded as it is drawn, so that it can be saved as SVG and printed as drawn.
#include <QLineEdit>
#include <QPrinter>
#include <string_view>

#include "expr/decimal_text.h"
#include "picture/qimage_canvas.h"
#include "plot/plot_driver.h"
#include "roots/intersections.h"
#include "ui/engine_text.h"
#include "ui/main_window.h"
#include "ui/picture_save.h"
#include "ui/plot_view.h"
#include "ui/print_picture.h"
#include "ui/result_list_view.h"
#include "ui/widget_table.h"

namespace schnittpunkt {

void MainWindow::resize_path() {
    run_action(Action::Redraw, [this] {
        const int row = result_list()->selected_row();  // read before anything moves
        layout_main_window();
        redraw_row(row);
    });
}

// With all four range inputs empty, the usual view is written into them first, as a view change
// writes its texts (no edit of its own), and the action goes on with it.
void MainWindow::fill_empty_range() {
    if (!read_range_texts().all_empty()) return;
    const WidgetId inputs[] = {WidgetId::XMinInput, WidgetId::XMaxInput, WidgetId::YMinInput,
                               WidgetId::YMaxInput};
    const QString texts[] = {QStringLiteral("-10"), QStringLiteral("10"), QStringLiteral("-10"),
                             QStringLiteral("10")};
    for (int i = 0; i < 4; ++i) {
        const QSignalBlocker quiet(input(inputs[i]));
        input(inputs[i])->setText(texts[i]);
    }
}

void MainWindow::plot_action() {
    fill_empty_range();
    result_list()->clear_rows();
    draw_picture([this](Canvas& canvas) {
        // Blank first, so the marker of a row the clearing removed does not stay on screen.
        blank(canvas);
        draw_plot(read_plot_inputs(), plot_view()->width(), plot_view()->height(), canvas,
                  messages());
    });
}

void MainWindow::search_action() {
    fill_empty_range();
    const std::string f2 = text_of(WidgetId::F2Input);
    const std::string f1 = text_of(WidgetId::F1Input);
    const int selected = result_list()->selected_row();
    // Cleared first, so pressing the button twice lists each point once; the marker of a
    // removed row must go with it.
    result_list()->clear_rows();
    if (selected != -1) {
        redraw_row(-1);
    }
    ResultListRows rows(*result_list());
    find_intersections(f1, f2, read_range_texts(), plot_view()->width(), rows, messages());
}

void MainWindow::selection_action() {
    redraw_row(result_list()->selected_row());
}

void MainWindow::redraw_row(int row) {
    draw_picture([this, row](Canvas& canvas) {
        blank(canvas);
        const int width = plot_view()->width();
        const int height = plot_view()->height();
        draw_plot(read_plot_inputs(), width, height, canvas, messages());
        if (row != -1) {
            const ResultListRows rows(*result_list());
            const double x = read_decimal(rows.cell(row, 0));
            const double y = read_decimal(rows.cell(row, 1));
            mark_point(read_range_texts(), width, height, x, y, canvas);
        }
    });
}

void MainWindow::blank_sequence() {
    result_list()->clear_rows();
    draw_picture([this](Canvas& canvas) { blank(canvas); });
}

void MainWindow::save_picture() {
    const QString path = ask_save_path_ ? ask_save_path_() : QString();
    if (path.isEmpty()) return;
    if (const int error = save_picture_file(path, picture_record_, plot_view()->image())) {
        messages().show_message("Achtung!!!", save_failure_text(path, error));
    }
}

void MainWindow::print_picture() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!ask_print_ || !ask_print_(*printer_)) return;
    if (!schnittpunkt::print_picture(*printer_, picture_record_)) {
        messages().show_message("Achtung!", "Bild kann nicht gedruckt werden");
    }
}

void MainWindow::draw_picture(const std::function<void(Canvas&)>& draw) {
    {
        QImageCanvas image_canvas(plot_image_);
        picture_record_.clear(image_canvas.width(), image_canvas.height());  // logical pixels
        TeeCanvas canvas(image_canvas, picture_record_);
        draw(canvas);
    }
    hand_image_to_view();
}

void MainWindow::blank(Canvas& canvas) const {
    canvas.set_colour(kBlankColour);
    canvas.fill_rect(0, 0, plot_view()->width(), plot_view()->height());
}

void MainWindow::hand_image_to_view() {
    plot_view()->set_image(plot_image_);
}

std::string MainWindow::text_of(WidgetId input_id) const {
    return to_engine_text(input(input_id)->text());
}

RangeTexts MainWindow::read_range_texts() const {
    return RangeTexts{.x_min = text_of(WidgetId::XMinInput),
                      .x_max = text_of(WidgetId::XMaxInput),
                      .y_min = text_of(WidgetId::YMinInput),
                      .y_max = text_of(WidgetId::YMaxInput)};
}

PlotInputs MainWindow::read_plot_inputs() const {
    return PlotInputs{.f1 = text_of(WidgetId::F1Input),
                      .f2 = text_of(WidgetId::F2Input),
                      .range = read_range_texts()};
}

}  // namespace schnittpunkt
