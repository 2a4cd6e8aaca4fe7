#include "ui/view_navigation.h"

#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>
#include <cmath>

#include "ui/engine_text.h"
#include "ui/input_field.h"
#include "ui/main_window.h"
#include "ui/plot_view.h"
#include "ui/result_list_view.h"

namespace schnittpunkt {
namespace {

constexpr std::array<WidgetId, 4> kRangeInputs = {WidgetId::XMinInput, WidgetId::XMaxInput,
                                                  WidgetId::YMinInput, WidgetId::YMaxInput};
constexpr double kWheelNotch = 120.0;

QAction* add_shortcut(QWidget& owner, const QString& text, const QList<QKeySequence>& keys) {
    auto* action = new QAction(text, &owner);
    // The platform's zoom keys may repeat one of ours, and a repeated key is ambiguous.
    QList<QKeySequence> distinct;
    for (const QKeySequence& key : keys) {
        if (!key.isEmpty() && !distinct.contains(key)) distinct << key;
    }
    action->setShortcuts(distinct);
    action->setShortcutContext(Qt::WindowShortcut);
    owner.addAction(action);
    return action;
}

}  // namespace

ViewNavigation::ViewNavigation(MainWindow& window)
    : QObject(&window), window_(window), view_(window.plot_view()) {
    PlotView* view = window.plot_view();
    // A click or Tab (after the last button) gives the picture the focus, so that the arrow keys
    // pan; the context-menu key opens its menu.
    view->setFocusPolicy(Qt::StrongFocus);
    view->installEventFilter(this);
    for (const WidgetId id : kRangeInputs) {
        // Typing a range starts a new view to come back to; the texts written here are not typed
        // (their signals are blocked).
        connect(window.input(id), &QLineEdit::textChanged, this, [this] {
            before_changes_.reset();
            kept_.reset();
        });
    }
    // An edit or a new plot clears the list, which then has nothing to follow.
    for (const WidgetId id : {WidgetId::F1Input, WidgetId::F2Input, WidgetId::XMinInput,
                              WidgetId::XMaxInput, WidgetId::YMinInput, WidgetId::YMaxInput}) {
        connect(window.input(id), &QLineEdit::textChanged, this, [this] { following_ = false; });
    }
    connect(window.button(WidgetId::PlotButton), &QPushButton::clicked, this,
            [this] { following_ = false; });
    zoom_in_ = add_shortcut(window, QStringLiteral("&Vergr\u00f6\u00dfern"),
                            {QKeySequence(Qt::CTRL | Qt::Key_Plus),
                             QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence::ZoomIn});
    connect(zoom_in_, &QAction::triggered, this, [this] { zoom_about_centre(1); });
    zoom_out_ = add_shortcut(window, QStringLiteral("Ver&kleinern"),
                             {QKeySequence(Qt::CTRL | Qt::Key_Minus), QKeySequence::ZoomOut});
    connect(zoom_out_, &QAction::triggered, this, [this] { zoom_about_centre(-1); });
    restore_ = add_shortcut(window, QStringLiteral("&Eingegebener Bereich"),
                            {QKeySequence(Qt::CTRL | Qt::Key_0)});
    connect(restore_, &QAction::triggered, this, [this] { restore_view(); });
}

bool ViewNavigation::eventFilter(QObject* watched, QEvent* event) {
    // Compared with the view kept, not asked of the window, which may be under destruction.
    if (watched != view_) return false;
    switch (event->type()) {
        case QEvent::Wheel:
            return on_wheel(static_cast<const QWheelEvent&>(*event));
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            return on_mouse(static_cast<const QMouseEvent&>(*event));
        case QEvent::KeyPress:
            return on_key(static_cast<const QKeyEvent&>(*event));
        default:
            return false;
    }
}

bool ViewNavigation::on_wheel(const QWheelEvent& event) {
    const QPoint angle = event.angleDelta();
    const Qt::KeyboardModifiers mods = event.modifiers();
    const bool shift = mods.testFlag(Qt::ShiftModifier);
    // A sideways swipe pans; some platforms turn Shift+wheel into a sideways wheel, which zooms Y.
    if (angle.y() == 0 && angle.x() != 0 && !shift) {
        const std::optional<PlotRange> range = current_range();
        if (!range || !can_change()) return true;
        const double notches = angle.x() / kWheelNotch;
        change_view(panned(*range, -notches * kPanShare * (range->x_max - range->x_min), 0.0));
        return true;
    }
    const double notches = (angle.y() != 0 ? angle.y() : angle.x()) / kWheelNotch;
    const std::optional<PlotRange> range = current_range();
    if (notches == 0.0 || !range || !can_change()) return true;
    const QWidget& view = *window_.plot_view();
    const double x = x_at(*range, event.position().x(), view.width());
    const double y = y_at(*range, event.position().y(), view.height());
    const double factor = std::pow(kZoomStep, -notches);  // wheel up zooms in
    const bool only_x = mods.testFlag(Qt::ControlModifier) && !shift;
    const bool only_y = shift && !mods.testFlag(Qt::ControlModifier);
    change_view(zoomed(*range, x, y, only_y ? 1.0 : factor, only_x ? 1.0 : factor));
    return true;
}

bool ViewNavigation::on_mouse(const QMouseEvent& event) {
    if (event.type() == QEvent::MouseButtonPress) {
        drag_.reset();
        const std::optional<PlotRange> range = current_range();
        if (event.button() == Qt::LeftButton && range && can_change()) {
            drag_ = Drag{event.position(), *range};
        }
        return false;  // the press still gives the view the focus
    }
    if (event.type() == QEvent::MouseButtonRelease) {
        if (event.button() == Qt::LeftButton) drag_.reset();
        return false;
    }
    if (!drag_ || !event.buttons().testFlag(Qt::LeftButton)) return false;
    if (!can_change()) return true;
    const QWidget& view = *window_.plot_view();
    const PlotRange& start = drag_->range;
    const QPointF moved = event.position() - drag_->start;
    // The point grabbed stays under the pointer.
    const double dx = -moved.x() / view.width() * (start.x_max - start.x_min);
    const double dy = moved.y() / view.height() * (start.y_max - start.y_min);
    change_view(panned(start, dx, dy));
    return true;
}

bool ViewNavigation::on_key(const QKeyEvent& event) {
    if (event.modifiers() & ~Qt::KeypadModifier) return false;
    switch (event.key()) {
        case Qt::Key_Left:
            pan_by_share(-1, 0);
            return true;
        case Qt::Key_Right:
            pan_by_share(1, 0);
            return true;
        case Qt::Key_Up:
            pan_by_share(0, 1);
            return true;
        case Qt::Key_Down:
            pan_by_share(0, -1);
            return true;
        default:
            return false;
    }
}

void ViewNavigation::zoom_about_centre(double steps) {
    const std::optional<PlotRange> range = current_range();
    if (!range || !can_change()) return;
    const double x = range->x_min + (range->x_max - range->x_min) / 2;
    const double y = range->y_min + (range->y_max - range->y_min) / 2;
    const double factor = std::pow(kZoomStep, -steps);
    change_view(zoomed(*range, x, y, factor, factor));
}

void ViewNavigation::pan_by_share(int columns, int rows) {
    const std::optional<PlotRange> range = current_range();
    if (!range || !can_change()) return;
    change_view(panned(*range, columns * kPanShare * (range->x_max - range->x_min),
                       rows * kPanShare * (range->y_max - range->y_min)));
}

void ViewNavigation::restore_view() {
    if (!before_changes_ || !can_change()) return;
    const Texts texts = *before_changes_;
    before_changes_.reset();
    if (texts != read_texts()) write_texts(texts);
}

bool ViewNavigation::can_change() const {
    // While a box is open, gestures are dropped like clicks.
    return !window_.in_message_box();
}

std::optional<PlotRange> ViewNavigation::current_range() const {
    if (kept_ && read_texts() == written_) return kept_;
    return usable_range(window_.read_range_texts());
}

void ViewNavigation::change_view(const PlotRange& next) {
    if (!is_usable(next)) return;
    const QWidget& view = *window_.plot_view();
    const double x_tolerance = pixel_tolerance(next.x_max - next.x_min, view.width());
    const double y_tolerance = pixel_tolerance(next.y_max - next.y_min, view.height());
    const auto text = [](double value, double tolerance) {
        return QString::fromStdString(view_text(value, tolerance));
    };
    const Texts texts = {text(next.x_min, x_tolerance), text(next.x_max, x_tolerance),
                         text(next.y_min, y_tolerance), text(next.y_max, y_tolerance)};
    const Texts now = read_texts();
    kept_ = next;
    written_ = texts;
    if (texts == now) return;
    if (!before_changes_) before_changes_ = now;
    // The view drawn or searched for is out of date: the newest range is drawn once, and what
    // waits for the old view never starts.
    window_.cancel_work();
    window_.drop_waiting_actions();
    write_texts(texts);
}

// The texts at once; the redraw once the events already waiting (more notches) are handled.
void ViewNavigation::write_texts(const Texts& texts) {
    for (size_t i = 0; i < kRangeInputs.size(); ++i) {
        InputField* edit = window_.input(kRangeInputs[i]);
        const QSignalBlocker quiet(edit);
        edit->setText(texts[i]);
    }
    if (redraw_queued_) return;
    redraw_queued_ = true;
    QMetaObject::invokeMethod(this, &ViewNavigation::redraw, Qt::QueuedConnection);
}

// The picture is replaced by the new one; the list (intersections, the analysis's points or
// the areas) is made again for the new view, and a row selected before stays selected where
// the same x (of the same Art) is listed again.
// A change while the list is still to follow an earlier one keeps what that change found.
void ViewNavigation::redraw() {
    redraw_queued_ = false;
    ResultListView& list = *window_.result_list();
    if (!following_ && list.rowCount() > 0) {
        following_ = true;
        followed_ = list.content();
        const int selected = list.selected_row();
        // An area's value changes with the view; an Art names the same point again.
        const QTableWidgetItem* kind = selected >= 0 && followed_ == ListContent::CurvePoints
                                           ? list.item(selected, 2)
                                           : nullptr;
        selected_x_ = selected >= 0 ? list.item(selected, 0)->text() : QString();
        selected_kind_ = kind != nullptr ? kind->text() : QString();
    }
    // Actions still waiting for an older view are replaced by the newest one.
    window_.cancel_work();
    window_.drop_waiting_actions();
    window_.queue_action([this] { window_.on_plot_clicked(); });
    if (!following_) return;
    window_.queue_action([this] { window_.rerun_list_action(followed_); });
    window_.queue_action([this] {
        following_ = false;
        if (!selected_x_.isEmpty()) select_row_with_x(selected_x_, selected_kind_);
    });
}

void ViewNavigation::select_row_with_x(const QString& x_text, const QString& kind) {
    ResultListView& list = *window_.result_list();
    for (int row = 0; row < list.rowCount(); ++row) {
        if (list.item(row, 0)->text() != x_text) continue;
        const QTableWidgetItem* kind_cell = list.item(row, 2);
        if (!kind.isEmpty() && (kind_cell == nullptr || kind_cell->text() != kind)) continue;
        {
            const QSignalBlocker quiet(list);
            list.selectRow(row);
        }
        window_.on_list_gesture();  // marks the point, as a click on the row does
        return;
    }
}

ViewNavigation::Texts ViewNavigation::read_texts() const {
    Texts texts;
    for (size_t i = 0; i < kRangeInputs.size(); ++i)
        texts[i] = window_.input(kRangeInputs[i])->text();
    return texts;
}

}  // namespace schnittpunkt
