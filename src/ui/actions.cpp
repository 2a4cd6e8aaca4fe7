// The actions the window's events run: each reads the inputs, calls the plot driver or the
// search on the worker, into a picture and a list of its own, and when the work ends hands them
// to the plot view and the list; the picture is recorded as it is drawn, so that it can be saved
// as SVG and printed as drawn.
#include <QPrinter>
#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "expr/decimal_text.h"
#include "picture/qimage_canvas.h"
#include "plot/plot_driver.h"
#include "plot/region_shade.h"
#include "roots/intersections.h"
#include "roots/result_rows.h"
#include "ui/background_work.h"
#include "ui/engine_text.h"
#include "ui/input_field.h"
#include "ui/main_window.h"
#include "ui/picture_save.h"
#include "ui/plot_view.h"
#include "ui/print_picture.h"
#include "ui/result_list_view.h"
#include "ui/widget_table.h"

namespace schnittpunkt {
namespace {

void blank_canvas(Canvas& canvas, int width, int height) {
    canvas.set_colour(kBlankColour);
    canvas.fill_rect(0, 0, width, height);
}

// The rows the search listed on the worker, handed to the window's list when it ends.
void copy_rows(const ResultRows& found, ResultList& list) {
    for (const ResultRows::Row& row : found.rows()) {
        list.append_row();
        for (int column = 0; column < 2; ++column) {
            list.set_cell(list.row_count() - 1, column, row[column]);
        }
    }
    for (const auto& [kind, text] : found.notes()) list.add_note(kind, text);
}

// A picture drawn on the worker, with its record and its boxes.
struct PictureWork {
    QImage image;
    DrawingRecord record;
    DeferredMessages messages;
};

}  // namespace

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
    const PlotInputs inputs = read_plot_inputs();
    const int width = plot_view()->width();
    const int height = plot_view()->height();
    draw_picture_in_work(
        [inputs, width, height](Canvas& canvas, MessageSink& messages,
                                const std::atomic<bool>& cancel) {
            // Blank first, so the marker of a row the clearing removed does not stay on screen.
            blank_canvas(canvas, width, height);
            draw_plot(inputs, width, height, canvas, messages, &cancel);
        },
        [this] { result_list()->clear_rows(); });
}

void MainWindow::search_action() {
    fill_empty_range();
    const PlotInputs inputs = read_plot_inputs();
    const int width = plot_view()->width();
    const int height = plot_view()->height();
    auto rows = std::make_shared<ResultRows>();
    const auto search = [inputs, width, rows](MessageSink& messages,
                                              const std::atomic<bool>& cancel) {
        ProvenSearchControl control;
        control.cancel = &cancel;
        find_intersections(inputs.f1, inputs.f2, inputs.range, width, *rows, messages, nullptr,
                           control);
    };
    // Cleared first, so pressing the button twice lists each point once.
    const auto fill_list = [this, rows] {
        result_list()->set_content(ListContent::Intersections);
        ResultListRows list(*result_list());
        copy_rows(*rows, list);
    };
    if (result_list()->selected_row() == -1) {
        run_in_work(search, fill_list);
        return;
    }
    // The marker of a removed row must go with it.
    draw_picture_in_work(
        [inputs, width, height, search](Canvas& canvas, MessageSink& messages,
                                        const std::atomic<bool>& cancel) {
            blank_canvas(canvas, width, height);
            draw_plot(inputs, width, height, canvas, messages, &cancel);
            search(messages, cancel);
        },
        fill_list);
}

void MainWindow::selection_action() {
    redraw_row(result_list()->selected_row());
}

void MainWindow::redraw_row(int row) {
    const PlotInputs inputs = read_plot_inputs();
    const int width = plot_view()->width();
    const int height = plot_view()->height();
    std::optional<std::pair<double, double>> point;
    const std::optional<std::pair<double, double>> shade = shaded_span(row);
    if (row != -1 && !shade) {
        const ResultListRows rows(*result_list());
        point.emplace(read_decimal(rows.cell(row, 0)), read_decimal(rows.cell(row, 1)));
    }
    draw_picture_in_work(
        [inputs, width, height, point, shade](Canvas& canvas, MessageSink& messages,
                                              const std::atomic<bool>& cancel) {
            blank_canvas(canvas, width, height);
            if (shade) shade_region(inputs, width, height, shade->first, shade->second, canvas);
            draw_plot(inputs, width, height, canvas, messages, &cancel);
            if (point) mark_point(inputs.range, width, height, point->first, point->second, canvas);
        },
        [] {});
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

void MainWindow::draw_picture_in_work(
    std::function<void(Canvas&, MessageSink&, const std::atomic<bool>&)> draw,
    std::function<void()> at_end) {
    auto work = std::make_shared<PictureWork>();
    // Of the size and ratio the layout gave the picture; the one shown before the last is drawn
    // over again, so that a redraw allocates nothing once warm.
    const bool spare_fits = spare_image_.size() == plot_image_.size() &&
                            spare_image_.format() == plot_image_.format() &&
                            spare_image_.devicePixelRatio() == plot_image_.devicePixelRatio();
    if (spare_fits && spare_image_.isDetached()) {
        work->image = std::move(spare_image_);
    } else {
        work->image = QImage(plot_image_.size(), plot_image_.format());
        work->image.setDevicePixelRatio(plot_image_.devicePixelRatio());
    }
    spare_image_ = QImage();
    work->record = std::move(spare_record_);
    start_work(
        [work, draw = std::move(draw)](const std::atomic<bool>& cancel) {
            QImageCanvas image_canvas(work->image);
            work->record.clear(image_canvas.width(), image_canvas.height());  // logical pixels
            TeeCanvas canvas(image_canvas, work->record);
            draw(canvas, work->messages, cancel);
        },
        [this, work, at_end = std::move(at_end)] {
            at_end();
            QImage shown_before = std::move(shown_image_);
            plot_image_ = std::move(work->image);
            std::swap(picture_record_, work->record);
            hand_image_to_view();
            spare_image_ = std::move(shown_before);
            spare_record_ = std::move(work->record);
            work->messages.show_all(messages());
        });
}

void MainWindow::run_in_work(std::function<void(MessageSink&, const std::atomic<bool>&)> job,
                             std::function<void()> at_end) {
    auto messages_of_work = std::make_shared<DeferredMessages>();
    start_work([messages_of_work, job = std::move(job)](
                   const std::atomic<bool>& cancel) { job(*messages_of_work, cancel); },
               [this, messages_of_work, at_end = std::move(at_end)] {
                   at_end();
                   messages_of_work->show_all(messages());
               });
}

void MainWindow::blank(Canvas& canvas) const {
    blank_canvas(canvas, plot_view()->width(), plot_view()->height());
}

void MainWindow::hand_image_to_view() {
    // The view shows a picture of its own, so that a new layout's picture stays unseen until
    // it has been drawn.
    shown_image_ = plot_image_;
    plot_view()->set_image(shown_image_);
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
                      .range = read_range_texts(),
                      .derivatives = {derivative_shown(0), derivative_shown(1)}};
}

}  // namespace schnittpunkt
