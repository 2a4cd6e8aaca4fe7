#include "ui/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMoveEvent>
#include <QPrinter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <QWindow>
#include <cmath>
#include <new>

#include "picture/device_picture.h"
#include "ui/background_work.h"
#include "ui/coordinate_readout.h"
#include "ui/desktop_conventions.h"
#include "ui/error_selection.h"
#include "ui/input_field.h"
#include "ui/input_length.h"
#include "ui/menu_bar.h"
#include "ui/message_box_sink.h"
#include "ui/picture_dialogs.h"
#include "ui/plot_view.h"
#include "ui/result_list_view.h"
#include "ui/value_table_window.h"
#include "ui/view_navigation.h"
#include "ui/widget_table.h"
#include "ui/window_placement.h"

namespace schnittpunkt {
namespace {

QWidget* create_widget(const WidgetSpec& spec, QWidget* parent) {
    const QString text = QString::fromUtf8(spec.text);
    switch (spec.kind) {
        case WidgetKind::ImageView:
            return new PlotView(parent);
        case WidgetKind::Label:
            return new QLabel(text, parent);
        case WidgetKind::Input:
            return new InputField(parent);
        case WidgetKind::List:
            return new ResultListView(parent);
        case WidgetKind::Button:
            return new QPushButton(text, parent);
    }
    return nullptr;
}

QString without_leading_blank(QString text) {
    return text.startsWith(u' ') ? text.mid(1) : text;
}

QRect to_qrect(const Rect& r) {
    return QRect(r.x, r.y, r.width, r.height);
}

// Room for a window manager's frame before it is known, and how long the opening may take.
const QMargins kUsualFrame(4, 32, 4, 8);
constexpr qint64 kPlacementSettles = 10000;  // ms, for a busy machine

Rect to_rect(const QRect& r) {
    return Rect{r.x(), r.y(), r.width(), r.height()};
}

}  // namespace

MainWindow::MainWindow(QImage plot_image)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      plot_image_(std::move(plot_image)),
      own_messages_(std::make_unique<MessageBoxSink>(this)),
      messages_(own_messages_.get()),
      ask_save_path_([this] { return ask_with_file_dialog(this); }),
      ask_print_([this](QPrinter& printer) { return ask_with_print_dialog(this, printer); }),
      work_(std::make_unique<BackgroundWork>(nullptr)) {}

MainWindow::~MainWindow() {
    work_.reset();  // joins the worker before the window's parts go
}

bool MainWindow::open_main_window() {
    setWindowTitle(QStringLiteral("Schnittpunkt"));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    create_menu_and_form();
    place_on_work_area(QMargins());
    create();
    if (windowHandle() == nullptr || windowHandle()->handle() == nullptr) {
        return false;
    }
    create_status_bar();
    create_widgets();
    set_size_bounds();
    set_tab_order_and_names();
    draw_picture([](Canvas& canvas) {
        canvas.set_colour(kBlankColour);
        canvas.fill_rect(0, 0, kPlotImageWidth, kPlotImageHeight);
    });
    connect_events();
    // On a screen of another pixel ratio the picture is laid out and drawn anew at that ratio.
    connect(windowHandle(), &QWindow::screenChanged, this, [this] {
        if (plot_image_.devicePixelRatio() != devicePixelRatioF()) on_size_changed();
    });
    navigation_ = new ViewNavigation(*this);
    readout_ = new CoordinateReadout(*this);
    error_selection_ = new ErrorSelection(*this);
    new InputLengthGuard(*this);
    // Esc cancels running work; only then, so that Esc reaches the inputs otherwise.
    escape_ = new QAction(this);
    escape_->setShortcut(QKeySequence(Qt::Key_Escape));
    escape_->setShortcutContext(Qt::WindowShortcut);
    escape_->setEnabled(false);
    addAction(escape_);
    connect(escape_, &QAction::triggered, this, [this] {
        if (!work_running()) return;
        cancel_work();
        drop_waiting_actions();
    });
    apply_desktop_conventions(*this);
    fill_menu_bar(*this, *navigation_);
    // Placed again now that the menus give the bar its height.
    menu_height_ = menu_bar_->sizeHint().height();
    // Before the window manager says how large its frame is: room for a usual one.
    place_on_work_area(kUsualFrame);
    set_size_bounds();
    // Showing the window delivers its first size event, so the resize path runs before any input.
    show();
    return true;
}

// The menu bar above the form; the form holds the widgets and the status bar as the window did
// before it had a menu, so the form's layout is the same at every size.
void MainWindow::create_menu_and_form() {
    menu_bar_ = new QMenuBar(this);
    form_ = new QWidget(this);
    menu_height_ = menu_bar_->sizeHint().height();
    menu_bar_->setGeometry(0, 0, kInnerWidth, menu_height_);
    form_->setGeometry(0, menu_height_, kInnerWidth, kInnerHeight);
}

void MainWindow::create_status_bar() {
    status_bar_ = new QStatusBar(form_);
    auto* field = new QLabel(QStringLiteral("Programm erfolgreich gestartet."), status_bar_);
    field->setFixedWidth(kStatusFieldWidth);
    status_bar_->addWidget(field);
    place_status_bar();
}

void MainWindow::create_widgets() {
    for (const WidgetSpec& spec : kWidgetTable) {
        QWidget* widget = create_widget(spec, form_);
        widget->setGeometry(to_qrect(spec.rect));
        widgets_[index_of(spec.id)] = widget;
    }
    result_list()->set_column_widths({kResultColumnWidth, kResultColumnWidth});
    button(WidgetId::PlotButton)->setDefault(true);
}

void MainWindow::place_on_work_area(const QMargins& frame) {
    const QRect work = screen()->availableGeometry();
    const WindowPlacement p = place_window(
        ScreenRect{work.x(), work.y(), work.width(), work.height()},
        FrameMargins{frame.left(), frame.top(), frame.right(), frame.bottom()}, menu_height_);
    minimum_size_ = QSize(p.minimum_width, p.minimum_height);
    setMinimumSize(minimum_size_);
    resize(p.width, p.height);
    // Qt places the frame where it knows one, else the inner area: then the room of the frame
    // guessed is left above and beside it, so the frame fits even before it is measured.
    const bool frame_known = windowHandle() != nullptr && !windowHandle()->frameMargins().isNull();
    const QPoint room = frame_known ? QPoint() : QPoint(frame.left(), frame.top());
    move(QPoint(p.x, p.y) + room);
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // The frame is known only once the window manager has framed the window, which may move it
    // more than once while it opens: from then on, for a while, each of its moves is checked.
    if (corrections_left_ == 0 || windowHandle() == nullptr) return;
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull()) return;
    if (!framed_.isValid()) framed_.start();
    if (framed_.hasExpired(kPlacementSettles)) return;
    // At a fractional scale the frame's logical size is rounded: a pixel more on each side.
    const qreal ratio = devicePixelRatioF();
    const int slack = ratio == std::floor(ratio) ? 0 : 1;
    const QMargins room = frame + QMargins(slack, slack, slack, slack);
    if (screen()->availableGeometry().contains(geometry().marginsAdded(room))) return;
    --corrections_left_;
    // Moved from the event loop: a move inside the window manager's own move is lost.
    QMetaObject::invokeMethod(
        this, [this, room] { place_on_work_area(room); }, Qt::QueuedConnection);
}

ValueTableWindow* MainWindow::open_value_table() {
    if (value_table_ == nullptr) value_table_ = new ValueTableWindow(*this);
    value_table_->show();
    value_table_->raise();
    value_table_->activateWindow();
    return value_table_;
}

void MainWindow::add_derivative_toggle(int function, QAction* toggle) {
    toggle->setCheckable(true);
    derivative_toggles_[function] = toggle;
    connect(toggle, &QAction::toggled, this, [this] { on_size_changed(); });
}

bool MainWindow::derivative_shown(int function) const {
    const QAction* toggle = derivative_toggles_[function];
    return toggle != nullptr && toggle->isChecked();
}

void MainWindow::set_size_bounds() {
    setMinimumSize(minimum_size_);
    // The work area is measured once, when the window opens.
    if (const QScreen* screen = windowHandle()->screen()) {
        setMaximumSize(screen->availableGeometry().size());
    }
}

void MainWindow::set_tab_order_and_names() {
    for (size_t i = 1; i < kTabOrder.size(); ++i) {
        setTabOrder(widget(kTabOrder[i - 1]), widget(kTabOrder[i]));
    }
    for (const InputLabel& pair : kInputLabels) {
        input(pair.input)->setAccessibleName(without_leading_blank(label(pair.label)->text()));
        label(pair.label)->setBuddy(input(pair.input));  // screen readers pair label and input
    }
    for (const WidgetId id :
         {WidgetId::PlotButton, WidgetId::QuitButton, WidgetId::IntersectButton}) {
        button(id)->setAccessibleName(button(id)->text());
    }
    result_list()->setAccessibleName(QStringLiteral("Schnittpunkte"));
    plot_view()->setAccessibleName(QStringLiteral("Darstellung"));
}

void MainWindow::connect_events() {
    for (const InputLabel& pair : kInputLabels) {
        InputField* edit = input(pair.input);
        connect(edit, &QLineEdit::textChanged, this, &MainWindow::on_input_edited);
        // Enter in an input does what the default button does.
        connect(edit, &QLineEdit::returnPressed, this, &MainWindow::on_plot_clicked);
    }
    connect(button(WidgetId::PlotButton), &QPushButton::clicked, this,
            &MainWindow::on_plot_clicked);
    connect(button(WidgetId::IntersectButton), &QPushButton::clicked, this,
            &MainWindow::on_intersect_clicked);
    connect(button(WidgetId::QuitButton), &QPushButton::clicked, this,
            &MainWindow::on_quit_clicked);
    connect(result_list(), &ResultListView::gesture, this, &MainWindow::on_list_gesture);
    connect(plot_view(), &PlotView::save_requested, this, &MainWindow::on_save_requested);
    connect(plot_view(), &PlotView::print_requested, this, &MainWindow::on_print_requested);
}

QWidget* MainWindow::widget(WidgetId id) const {
    const int index = index_of(id);
    return index >= 0 && index < kWidgetCount ? widgets_[index] : nullptr;
}

InputField* MainWindow::input(WidgetId id) const {
    return qobject_cast<InputField*>(widget(id));
}

QPushButton* MainWindow::button(WidgetId id) const {
    return qobject_cast<QPushButton*>(widget(id));
}

QLabel* MainWindow::label(WidgetId id) const {
    return qobject_cast<QLabel*>(widget(id));
}

ResultListView* MainWindow::result_list() const {
    return qobject_cast<ResultListView*>(widget(WidgetId::ResultList));
}

PlotView* MainWindow::plot_view() const {
    return qobject_cast<PlotView*>(widget(WidgetId::PlotView));
}

void MainWindow::show_input_too_long() {
    if (running_) return;
    // Message texts are Windows-1252, as the engine's: \xf6 is "ö".
    messages().show_message("Achtung!",
                            "Text zu lang: eine Eingabe fasst h\xf6"
                            "chstens "
                            "16777216 Zeichen");
}

void MainWindow::show_input_out_of_memory() {
    if (running_) return;
    messages().show_message("Achtung!", "kein Speicher f\xfcr die Eingabe");
}

void MainWindow::set_message_sink(MessageSink* sink) {
    messages_ = sink != nullptr ? sink : own_messages_.get();
}

void MainWindow::set_save_path_dialog(std::function<QString()> ask) {
    ask_save_path_ = std::move(ask);
}

void MainWindow::set_print_dialog(std::function<bool(QPrinter&)> ask) {
    ask_print_ = std::move(ask);
}

MessageSink& MainWindow::messages() {
    return error_selection_ != nullptr ? error_selection_->passing_to(*messages_) : *messages_;
}

WindowGeometry MainWindow::read_geometry() const {
    WindowGeometry geometry;
    for (int i = 0; i < kWidgetCount; ++i) {
        geometry.widgets[i] = to_rect(widgets_[i]->geometry());
    }
    geometry.column_widths = {result_list()->columnWidth(0), result_list()->columnWidth(1)};
    return geometry;
}

void MainWindow::apply_geometry(const WindowGeometry& geometry) {
    for (int i = 0; i < kWidgetCount; ++i) {
        widgets_[i]->setGeometry(to_qrect(geometry.widgets[i]));
    }
    result_list()->set_column_widths(geometry.column_widths);
}

void MainWindow::layout_main_window() {
    WindowGeometry geometry = read_geometry();
    const int status_height = status_bar_ != nullptr ? status_bar_->height() : 0;
    schnittpunkt::layout_main_window(geometry, form_->width(), form_->height(), status_height);
    apply_geometry(geometry);
    // The caller redraws the whole picture at once, so the old content is neither scaled nor
    // cleared; lines and text come out at the screen's resolution.
    plot_image_ = make_device_picture(plot_view()->size(), devicePixelRatioF());
}

void MainWindow::place_status_bar() {
    const int height_of_bar = status_bar_->sizeHint().height();
    status_bar_->setGeometry(0, form_->height() - height_of_bar, form_->width(), height_of_bar);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (form_ != nullptr) {
        menu_bar_->setGeometry(0, 0, width(), menu_height_);
        form_->setGeometry(0, menu_height_, width(), height() - menu_height_);
    }
    if (status_bar_ == nullptr || widget(WidgetId::PlotView) == nullptr) {
        return;
    }
    place_status_bar();
    on_size_changed();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (running_) {
        event->ignore();
        if (work_running()) cancel_work();
        wait_for_action(Waiting::Close);
        return;
    }
    waiting_.clear();
    event->accept();
    emit quit_requested();
}

void MainWindow::on_size_changed() {
    if (running_) {
        wait_for_action(Waiting::Resize);
    } else {
        resize_path();
    }
}

void MainWindow::on_input_edited() {
    if (running_) {
        // An edit makes the work and the actions waiting for it out of date.
        if (work_running()) {
            cancel_work();
            drop_waiting_actions();
        }
        wait_for_action(Waiting::Edit);
    } else {
        run_action(Action::Blank, [this] { blank_sequence(); });
    }
}

void MainWindow::on_plot_clicked() {
    if (replace_running_work([this] { on_plot_clicked(); })) return;
    run_action(Action::Plot, [this] { plot_action(); });
}

void MainWindow::on_intersect_clicked() {
    if (replace_running_work([this] { on_intersect_clicked(); })) return;
    run_action(Action::Search, [this] { search_action(); });
}

void MainWindow::on_list_gesture() {
    if (replace_running_work([this] { on_list_gesture(); })) return;
    run_action(Action::Selection, [this] { selection_action(); });
}

void MainWindow::on_quit_clicked() {
    if (!in_message_box()) {
        close();
    }
}

void MainWindow::on_save_requested() {
    if (replace_running_work([this] { on_save_requested(); })) return;
    run_action(Action::Save, [this] { save_picture(); });
}

void MainWindow::on_print_requested() {
    if (replace_running_work([this] { on_print_requested(); })) return;
    run_action(Action::Print, [this] { print_picture(); });
}

}  // namespace schnittpunkt
