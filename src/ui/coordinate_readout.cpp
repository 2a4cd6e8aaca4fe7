#include "ui/coordinate_readout.h"

#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <utility>

#include "expr/evaluate.h"
#include "ui/engine_text.h"
#include "ui/input_field.h"
#include "ui/main_window.h"
#include "ui/plot_view.h"
#include "ui/view_range.h"

namespace schnittpunkt {
namespace {

constexpr int kMargin = 4;   // from the view's edge
constexpr int kPadding = 3;  // around the text
const QColor kBackground(0, 0, 0, 170);
const QColor kTextColour(235, 235, 235);

const char kNoValue[] = "kein Wert";

std::string value_text(CompiledFunction* function, double x, double tolerance) {
    if (function == nullptr) return kNoValue;
    double value = 0.0;
    const std::string_view result = function->evaluate_with_text(x, &value, nullptr);
    if (!is_number_text(result)) return kNoValue;
    // An overflow keeps the engine's own text.
    return std::isfinite(value) ? view_text(value, tolerance) : std::string(result);
}

void hold(std::optional<CompiledFunction>& held, std::string_view text) {
    held.reset();
    if (!text.empty()) held.emplace("x", lower_case(text));
}

// The shortcut first: an input hands out its text shared as long as it is unchanged.
bool same_text(const QString& a, const QString& b) {
    return a.isSharedWith(b) || a == b;
}

}  // namespace

void ReadoutFunctions::set_texts(std::string_view f1, std::string_view f2) {
    hold(f1_, f1);
    hold(f2_, f2);
}

std::optional<ReadoutTexts> readout_texts(ReadoutFunctions& functions, const RangeTexts& texts,
                                          double column, double row, double view_width,
                                          double view_height) {
    const std::optional<PlotRange> range = usable_range(texts);
    if (!range || view_width <= 0 || view_height <= 0) return std::nullopt;
    const double x = x_at(*range, column, view_width);
    const double y = y_at(*range, row, view_height);
    const double x_tolerance = pixel_tolerance(range->x_max - range->x_min, view_width);
    const double y_tolerance = pixel_tolerance(range->y_max - range->y_min, view_height);
    return ReadoutTexts{.x = view_text(x, x_tolerance),
                        .y = view_text(y, y_tolerance),
                        .f1 = value_text(functions.f1(), x, y_tolerance),
                        .f2 = value_text(functions.f2(), x, y_tolerance)};
}

CoordinateReadout::CoordinateReadout(MainWindow& window)
    : QWidget(window.plot_view()), window_(window) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    PlotView* view = window.plot_view();
    view->setMouseTracking(true);
    view->installEventFilter(this);
    // After a zoom or a plot under a resting pointer, the values change under it.
    connect(&window, &MainWindow::action_finished, this, [this] {
        PlotView* view = window_.plot_view();
        if (isVisible() && view->underMouse()) show_at(view->mapFromGlobal(QCursor::pos()));
    });
}

bool CoordinateReadout::eventFilter(QObject* watched, QEvent* event) {
    // The view is this box's parent; asked of the window, it would be asked during the window's
    // destruction too.
    if (watched == parentWidget()) {
        if (event->type() == QEvent::MouseMove) {
            show_at(static_cast<const QMouseEvent*>(event)->position());
        } else if (event->type() == QEvent::Leave) {
            hide();
        }
    }
    return false;
}

void CoordinateReadout::show_at(QPointF pointer) {
    // Nothing moves while an action waits in a message box; running work holds functions of
    // its own, so the readout evaluates beside it.
    if (window_.in_message_box()) return;
    follow_inputs();
    const QWidget* view = window_.plot_view();
    const std::optional<ReadoutTexts> texts =
        readout_texts(functions_, window_.read_range_texts(), pointer.x(), pointer.y(),
                      view->width(), view->height());
    if (!texts) {
        hide();
        return;
    }
    text_ = QStringLiteral("x = %1   y = %2\nf1(x) = %3   f2(x) = %4")
                .arg(from_engine_text(texts->x), from_engine_text(texts->y),
                     from_engine_text(texts->f1), from_engine_text(texts->f2));
    const QSize text_size = fontMetrics().size(0, text_);
    resize(text_size + QSize(2 * kPadding, 2 * kPadding));
    place(pointer);
    show();
    raise();
    update();
}

void CoordinateReadout::follow_inputs() {
    QString f1 = window_.input(WidgetId::F1Input)->text();
    QString f2 = window_.input(WidgetId::F2Input)->text();
    if (same_text(f1, f1_text_) && same_text(f2, f2_text_)) return;
    functions_.set_texts(to_engine_text(f1), to_engine_text(f2));
    f1_text_ = std::move(f1);
    f2_text_ = std::move(f2);
}

void CoordinateReadout::place(QPointF pointer) {
    const int right_x = parentWidget()->width() - width() - kMargin;
    const QRect left_box(kMargin, kMargin, width(), height());
    // Out of the pointer's way: to the right corner while the pointer is near the left one.
    const bool pointer_near =
        left_box.adjusted(-kMargin, -kMargin, kMargin, kMargin).contains(pointer.toPoint());
    move(pointer_near ? QPoint(right_x, kMargin) : left_box.topLeft());
}

void CoordinateReadout::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    painter.setPen(kTextColour);
    painter.drawText(rect().adjusted(kPadding, kPadding, -kPadding, -kPadding),
                     Qt::AlignLeft | Qt::AlignTop, text_);
}

}  // namespace schnittpunkt
