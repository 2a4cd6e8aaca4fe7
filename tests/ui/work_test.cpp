// The long part of a plot or a search on the worker: what cancels it, what the window shows
// meanwhile and afterwards, and that actions never overlap.
#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QtTest>

#include "functions/engine_state.h"
#include "ui/coordinate_readout.h"
#include "window_fixture.h"

using namespace schnittpunkt;
using namespace schnittpunkt::test;

namespace {

// x^2 with terms that add nothing but work: its plot takes seconds, so the tests act on it
// while it runs (and cancel it, so they never wait that long).
QString slow_parabola() {
    QString f = QStringLiteral("x^2");
    for (int k = 1; f.size() < 400000; ++k) f += QStringLiteral("+sin(x*%1)*0").arg(k);
    return f;
}

// Puts a text in an input without the edit it would be: the picture and the list stay.
void replace_silently(MainWindow& window, WidgetId id, const QString& text) {
    const QSignalBlocker quiet(window.input(id));
    window.input(id)->setText(text);
}

}  // namespace

class WorkTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void esc_leaves_the_picture_and_the_list_data();
    void esc_leaves_the_picture_and_the_list();
    void a_new_action_starts_when_the_cancelled_one_has_ended();
    void an_edit_cancels_and_blanks_after();
    void boxes_come_after_the_work_in_order();
    void the_readout_evaluates_while_a_plot_runs();
    void busy_pointer_after_a_moment();
    void notches_during_a_redraw_draw_the_newest_range();

  private:
    // The parabola and the line searched, row 0 marked, then the slow f1 in place.
    void searched_and_marked_then_slow();
    void start_slow(WidgetId button);

    RecordingSink sink_;
    std::unique_ptr<MainWindow> window_;
    QStringList log_;
};

void WorkTest::initTestCase() {
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

void WorkTest::init() {
    reset_engine();
    sink_ = RecordingSink();
    window_ = open_window(sink_);
    QVERIFY(window_ != nullptr);
    log_.clear();
    connect(window_.get(), &MainWindow::action_started, this,
            [this](MainWindow::Action a) { log_ << u'+' + QVariant::fromValue(a).toString(); });
    connect(window_.get(), &MainWindow::action_finished, this,
            [this](MainWindow::Action a) { log_ << u'-' + QVariant::fromValue(a).toString(); });
}

void WorkTest::cleanup() {
    window_.reset();
}

void WorkTest::searched_and_marked_then_slow() {
    enter_parabola_and_line(*window_);
    click(*window_, WidgetId::PlotButton);
    click(*window_, WidgetId::IntersectButton);
    QCOMPARE(window_->result_list()->rowCount(), 2);
    click_row(*window_->result_list(), 0);
    QVERIFY(count_pixels(window_->plot_view()->image(), qRgb(255, 255, 0)) > 0);
    replace_silently(*window_, WidgetId::F1Input, slow_parabola());
    log_.clear();
}

// Clicked without waiting: the work is under way when the click returns.
void WorkTest::start_slow(WidgetId id) {
    QTest::mouseClick(window_->button(id), Qt::LeftButton);
    QVERIFY(window_->work_running());
}

void WorkTest::esc_leaves_the_picture_and_the_list_data() {
    QTest::addColumn<WidgetId>("button");
    QTest::newRow("Darstellen") << WidgetId::PlotButton;
    QTest::newRow("Schnittpunkte/Nullstellen") << WidgetId::IntersectButton;
}

void WorkTest::esc_leaves_the_picture_and_the_list() {
    QFETCH(WidgetId, button);
    searched_and_marked_then_slow();
    if (QTest::currentTestFailed()) return;
    const QImage before = window_->plot_view()->image().copy();
    start_slow(button);
    if (QTest::currentTestFailed()) return;
    QTest::keyClick(window_.get(), Qt::Key_Escape);
    QVERIFY(wait_for_work(*window_, 2000));
    QCOMPARE(window_->result_list()->rowCount(), 2);
    QCOMPARE(window_->result_list()->selected_row(), 0);
    QCOMPARE(window_->plot_view()->image(), before);
    QCOMPARE(log_.size(), 2);
    QVERIFY(sink_.messages.isEmpty());
    // Without work running, Esc reaches the widgets as before.
    QVERIFY(!window_->action_running());
}

void WorkTest::a_new_action_starts_when_the_cancelled_one_has_ended() {
    searched_and_marked_then_slow();
    if (QTest::currentTestFailed()) return;
    const QImage before = window_->plot_view()->image().copy();
    start_slow(WidgetId::PlotButton);
    if (QTest::currentTestFailed()) return;
    // Back to the quick parabola the way a test can while a plot runs: the search that the
    // click asks for runs on it once the cancelled plot has ended.
    replace_silently(*window_, WidgetId::F1Input, QStringLiteral("x^2"));
    QTest::mouseClick(window_->button(WidgetId::IntersectButton), Qt::LeftButton);
    QTest::mouseClick(window_->button(WidgetId::IntersectButton), Qt::LeftButton);
    QVERIFY(wait_for_work(*window_, 5000));
    QCOMPARE(log_, (QStringList{"+Plot", "-Plot", "+Search", "-Search"}));
    // The cancelled plot replaced nothing; the search cleared the marked row at its end and
    // drew the picture without the marker.
    QCOMPARE(window_->result_list()->rowCount(), 2);
    QCOMPARE(window_->result_list()->selected_row(), -1);
    QVERIFY(window_->plot_view()->image() != before);
    QCOMPARE(count_pixels(window_->plot_view()->image(), qRgb(255, 255, 0)), 0);
}

void WorkTest::an_edit_cancels_and_blanks_after() {
    searched_and_marked_then_slow();
    if (QTest::currentTestFailed()) return;
    start_slow(WidgetId::PlotButton);
    if (QTest::currentTestFailed()) return;
    type_into(*window_, WidgetId::F2Input, QStringLiteral("3"));
    QVERIFY(wait_for_work(*window_, 2000));
    QCOMPARE(log_, (QStringList{"+Plot", "-Plot", "+Blank", "-Blank"}));
    QCOMPARE(window_->result_list()->rowCount(), 0);
    const QImage& shown = window_->plot_view()->image();
    QCOMPARE(count_pixels(shown, qRgb(50, 50, 50)), shown.width() * shown.height());
}

// The boxes of a plot come when its work has ended, inside the action, in the order the plot
// gave them.
void WorkTest::boxes_come_after_the_work_in_order() {
    type_into(*window_, WidgetId::F1Input, QStringLiteral("wurzel(x)"));
    type_into(*window_, WidgetId::F2Input, QStringLiteral("WURZEL(x)"));
    QStringList seen_when_shown;
    sink_.while_open = [&] { seen_when_shown = log_; };
    log_.clear();
    QTest::mouseClick(window_->button(WidgetId::PlotButton), Qt::LeftButton);
    QVERIFY(wait_for_work(*window_));
    QCOMPARE(sink_.messages.size(), 2);
    QVERIFY(sink_.messages[0].startsWith(QStringLiteral("Achtung!!!|Funktion 1")));
    QVERIFY(sink_.messages[1].startsWith(QStringLiteral("Achtung!!!|Funktion 2")));
    // Shown on the window's thread inside the action, after the work.
    QCOMPARE(seen_when_shown, QStringList{"+Plot"});
    QCOMPARE(log_, (QStringList{"+Plot", "-Plot"}));
}

void WorkTest::the_readout_evaluates_while_a_plot_runs() {
    searched_and_marked_then_slow();
    if (QTest::currentTestFailed()) return;
    start_slow(WidgetId::PlotButton);
    if (QTest::currentTestFailed()) return;
    auto* readout = window_->findChild<CoordinateReadout*>();
    QWidget* view = window_->plot_view();
    const QPointF at(view->width() / 2.0, 10);  // x = 0
    QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(view, &move);
    QVERIFY(window_->work_running());
    QVERIFY2(readout->text().endsWith(QStringLiteral("\nf1(x) = 0   f2(x) = 2")),
             qPrintable(readout->text()));
    QTest::keyClick(window_.get(), Qt::Key_Escape);
    QVERIFY(wait_for_work(*window_, 2000));
}

void WorkTest::busy_pointer_after_a_moment() {
    searched_and_marked_then_slow();
    if (QTest::currentTestFailed()) return;
    start_slow(WidgetId::PlotButton);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::overrideCursor() != nullptr, 1000);
    QVERIFY(window_->work_running());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
    QTest::keyClick(window_.get(), Qt::Key_Escape);
    QVERIFY(wait_for_work(*window_, 2000));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

// Notches that come while a redraw runs cancel it; the picture at the end is the one of the
// newest range, and the list follows it once.
void WorkTest::notches_during_a_redraw_draw_the_newest_range() {
    searched_and_marked_then_slow();
    if (QTest::currentTestFailed()) return;
    QWidget* view = window_->plot_view();
    // About the left intersection, which stays in view.
    const QPointF at((-1.4142135624 + 3) / 6 * view->width(), view->height() / 2.0);
    const auto notch = [&] {
        QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &event);
    };
    notch();
    QTRY_VERIFY(window_->work_running());
    for (int i = 0; i < 3; ++i) {
        notch();
        QCoreApplication::processEvents();
    }
    replace_silently(*window_, WidgetId::F1Input, QStringLiteral("x^2"));
    QVERIFY(wait_for_work(*window_, 10000));
    QTRY_VERIFY(!window_->action_running());
    QVERIFY(wait_for_work(*window_, 10000));
    // Four notches of 1.25: the span is 6 / 1.25^4.
    const double span = window_->input(WidgetId::XMaxInput)->text().toDouble() -
                        window_->input(WidgetId::XMinInput)->text().toDouble();
    QCOMPARE(qRound(span * 10000), 24576);
    // Each action ended before the next began.
    for (int i = 0; i < log_.size(); ++i) QCOMPARE(log_[i].at(0), i % 2 == 0 ? u'+' : u'-');
    QCOMPARE(log_.count(QStringLiteral("+Search")), 1);
    QVERIFY(log_.endsWith(QStringLiteral("-Selection")));
    QCOMPARE(window_->result_list()->selected_row(), 0);
    QCOMPARE(window_->result_list()->item(0, 0)->text(), QStringLiteral("-1.4142135624"));
    const QImage shown = window_->plot_view()->image().copy();
    QTest::mouseClick(window_->button(WidgetId::PlotButton), Qt::LeftButton);
    QVERIFY(wait_for_work(*window_));
    click_row(*window_->result_list(), 0);
    QCOMPARE(window_->plot_view()->image(), shown);
}

QTEST_MAIN(WorkTest)
#include "work_test.moc"
