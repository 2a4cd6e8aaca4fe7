// Zoom and pan on the plot: the wheel, a drag, the arrow keys, Ctrl++, Ctrl+- and Ctrl+0 write
// the range texts and redraw once the waiting events are handled; a list follows the view;
// unusable ranges and gestures during a box are refused.
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QtTest>
#include <clocale>

#include "functions/engine_state.h"
#include "window_fixture.h"

using namespace schnittpunkt;
using namespace schnittpunkt::test;

namespace {

using Texts = QStringList;  // X min, X max, Y min, Y max

// Each row of the gesture table carries one of these, and the switch in gestures_write_the_range
// picks the sending helper by it; the row's amount is read in the unit that helper expects.
enum class Gesture { Wheel, Key, Shortcut, Drag };

}  // namespace

// Test columns are stored by their Qt metatype. The macro specialises a Qt template, so it has to
// stand at global scope, after the unnamed namespace has closed.
Q_DECLARE_METATYPE(Gesture)

class NavigationTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void gestures_write_the_range_data();
    void gestures_write_the_range();
    void a_change_replaces_the_picture_and_the_list_follows();
    void a_burst_of_notches_is_one_redraw();
    void fifty_notches_in_and_out_give_the_typed_range();
    void the_sideways_wheel_pans();
    void reset_brings_back_the_typed_range();
    void unusable_ranges_are_refused_data();
    void unusable_ranges_are_refused();
    void gestures_are_dropped_while_a_box_is_open();
    void view_takes_the_focus_on_a_click_and_by_tab();

  private:
    void enter_range(const Texts& texts);
    Texts range_texts() const;
    void wheel(QPointF at, int delta, Qt::KeyboardModifiers modifiers = {}, bool sideways = false);
    void drag(QPointF from, QPointF to);
    void shortcut(int key);
    QPointF centre() const { return QRectF(window_->plot_view()->rect()).center(); }

    // Declared before window_, so it is destroyed after the window that was opened with it.
    RecordingSink sink_;
    std::unique_ptr<MainWindow> window_;
    ActionLog actions_;
};

void NavigationTest::initTestCase() {
    // Every test closes its window in cleanup(); without this Qt would take the last closed window
    // as the end of the application and ask it to quit between two tests.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // The texts written must keep the decimal point in a German locale.
    if (qEnvironmentVariableIsSet("SCHNITTPUNKT_EXPECT_COMMA_LOCALE")) {
        // Fails when the requested locale did not take effect, since the run would then pass
        // without having met a decimal comma at all.
        QCOMPARE(std::localeconv()->decimal_point, ",");
    }
}

void NavigationTest::init() {
    reset_engine();
    // A fresh sink drops the old messages and also a while_open callback, whose references point
    // to locals of a test that has ended.
    sink_ = RecordingSink();
    window_ = open_window(sink_);
    QVERIFY(window_ != nullptr);
    // The window is new for each test, so the log is attached again. Tests empty it with take()
    // just before the gesture they measure, so that earlier steps do not count.
    actions_.follow(*window_);
    window_->activateWindow();
    // Focus and shortcuts work only in the active window, and activation arrives later through
    // events, so the test may not start before it.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void NavigationTest::cleanup() {
    window_.reset();
}

// Expects exactly four texts in the order of Texts. They are typed one field after the other, so
// the window passes through mixed ranges before the last one is in.
void NavigationTest::enter_range(const Texts& texts) {
    const WidgetId ids[] = {WidgetId::XMinInput, WidgetId::XMaxInput, WidgetId::YMinInput,
                            WidgetId::YMaxInput};
    for (int i = 0; i < 4; ++i) type_into(*window_, ids[i], texts[i]);
}

// Reads the fields back in the order enter_range writes them, so the result can be compared with a
// Texts list directly.
Texts NavigationTest::range_texts() const {
    return {
        window_->input(WidgetId::XMinInput)->text(), window_->input(WidgetId::XMaxInput)->text(),
        window_->input(WidgetId::YMinInput)->text(), window_->input(WidgetId::YMaxInput)->text()};
}

// The delta is in Qt's angle units, 120 for one notch. The pixel delta stays empty, so only the
// angle can have an effect. sendEvent returns after the view has handled the event, which lets
// callers read the range texts at once.
void NavigationTest::wheel(QPointF at, int delta, Qt::KeyboardModifiers modifiers, bool sideways) {
    QWidget* view = window_->plot_view();
    const QPoint angle = sideways ? QPoint(delta, 0) : QPoint(0, delta);
    QWheelEvent event(at, view->mapToGlobal(at), QPoint(), angle, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &event);
}

// One press, one move and one release, with no steps between. For the move Qt wants the held
// button in the button state but none as the cause; for the release it is the cause and no longer
// held.
void NavigationTest::drag(QPointF from, QPointF to) {
    QWidget* view = window_->plot_view();
    QMouseEvent press(QEvent::MouseButtonPress, from, view->mapToGlobal(from), Qt::LeftButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(view, &press);
    QMouseEvent move(QEvent::MouseMove, to, view->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     {});
    QApplication::sendEvent(view, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, view->mapToGlobal(to), Qt::LeftButton,
                        Qt::NoButton, {});
    QApplication::sendEvent(view, &release);
}

// Goes to the window and not to the plot view, so the zoom keys are tested without giving the view
// the focus first.
void NavigationTest::shortcut(int key) {
    QTest::keyClick(window_.get(), static_cast<Qt::Key>(key), Qt::ControlModifier);
}

// Every row starts from -10 to 10 on both axes. One notch in scales the range by 0.8, one notch
// out by 1.25, and an arrow key moves it by a tenth of its width, here 2.
void NavigationTest::gestures_write_the_range_data() {
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<int>("amount");  // wheel units, key or shortcut key, drag columns
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QPointF>("at");  // in shares of the view, for the wheel and the drag
    QTest::addColumn<Texts>("texts");
    const QPointF mid(0.5, 0.5);
    QTest::newRow("wheel up zooms in about the pointer")
        << Gesture::Wheel << 120 << 0 << mid << Texts{"-8", "8", "-8", "8"};
    QTest::newRow("wheel down zooms out")
        << Gesture::Wheel << -120 << 0 << mid << Texts{"-12.5", "12.5", "-12.5", "12.5"};
    // Two notches multiply: 10 * 0.8 * 0.8 = 6.4.
    QTest::newRow("two notches at once")
        << Gesture::Wheel << 240 << 0 << mid << Texts{"-6.4", "6.4", "-6.4", "6.4"};
    // The pointer is in the upper left corner, at X = -10 and Y = 10, and these bounds stay. The
    // width shrinks from 20 to 16, so the others become -10 + 16 = 6 and 10 - 16 = -6.
    QTest::newRow("the point under the pointer stays")
        << Gesture::Wheel << 120 << 0 << QPointF(0, 0) << Texts{"-10", "6", "-6", "10"};
    QTest::newRow("Ctrl+wheel: X only") << Gesture::Wheel << 120 << int(Qt::ControlModifier) << mid
                                        << Texts{"-8", "8", "-10", "10"};
    QTest::newRow("Shift+wheel: Y only")
        << Gesture::Wheel << 120 << int(Qt::ShiftModifier) << mid << Texts{"-10", "10", "-8", "8"};
    QTest::newRow("right arrow") << Gesture::Key << int(Qt::Key_Right) << 0 << mid
                                 << Texts{"-8", "12", "-10", "10"};
    QTest::newRow("left arrow") << Gesture::Key << int(Qt::Key_Left) << 0 << mid
                                << Texts{"-12", "8", "-10", "10"};
    QTest::newRow("up arrow") << Gesture::Key << int(Qt::Key_Up) << 0 << mid
                              << Texts{"-10", "10", "-8", "12"};
    QTest::newRow("down arrow") << Gesture::Key << int(Qt::Key_Down) << 0 << mid
                                << Texts{"-10", "10", "-12", "8"};
    QTest::newRow("Ctrl++") << Gesture::Shortcut << int(Qt::Key_Plus) << 0 << mid
                            << Texts{"-8", "8", "-8", "8"};
    QTest::newRow("Ctrl+=") << Gesture::Shortcut << int(Qt::Key_Equal) << 0 << mid
                            << Texts{"-8", "8", "-8", "8"};
    QTest::newRow("Ctrl+-") << Gesture::Shortcut << int(Qt::Key_Minus) << 0 << mid
                            << Texts{"-12.5", "12.5", "-12.5", "12.5"};
    // 55 of 550 columns to the right: the range moves a tenth to the left.
    QTest::newRow("drag") << Gesture::Drag << 55 << 0 << QPointF(0.3, 0.3)
                          << Texts{"-12", "8", "-10", "10"};
}

void NavigationTest::gestures_write_the_range() {
    QFETCH(Gesture, gesture);
    QFETCH(int, amount);
    QFETCH(int, modifiers);
    QFETCH(QPointF, at);
    QFETCH(Texts, texts);
    enter_range({"-10", "10", "-10", "10"});
    QWidget* view = window_->plot_view();
    // The drag row counts in columns, so its expected tenth holds only for a view of this width.
    QCOMPARE(view->width(), 550);
    const QPointF point(at.x() * view->width(), at.y() * view->height());
    switch (gesture) {
        case Gesture::Wheel:
            wheel(point, amount, Qt::KeyboardModifiers(modifiers));
            break;
        case Gesture::Key:
            view->setFocus();
            QTest::keyClick(view, static_cast<Qt::Key>(amount));
            break;
        case Gesture::Shortcut:
            shortcut(amount);
            break;
        case Gesture::Drag:
            drag(point, point + QPointF(amount, 0));
            break;
    }
    // Compared without running the event loop after a wheel or drag: the texts are written while
    // the event is handled, and only the redraw comes later.
    QCOMPARE(range_texts(), texts);
}

void NavigationTest::a_change_replaces_the_picture_and_the_list_follows() {
    enter_parabola_and_line(*window_);
    click(*window_, WidgetId::PlotButton);
    click(*window_, WidgetId::IntersectButton);
    QCOMPARE(window_->result_list()->rowCount(), 2);
    click_row(*window_->result_list(), 1);
    actions_.take();
    // Zooming about the centre turns X from -3..3 into -2.4..2.4, so both crossings, at plus and
    // minus 1.4142, stay in view and the list keeps two rows.
    wheel(centre(), 120);
    QCOMPARE(actions_.take(), QStringList{});  // the redraw waits for the events behind it
    // The search runs again because a list was there, and it comes after the plot; the selection
    // is restored last, once the new rows exist.
    QTRY_COMPARE(actions_.names, (QStringList{"Plot", "Search", "Selection"}));
    QVERIFY(wait_for_work(*window_));  // the names come at the start of each action
    actions_.take();
    const ResultListView& list = *window_->result_list();
    QCOMPARE(list.rowCount(), 2);
    QCOMPARE(list.selected_row(), 1);
    QCOMPARE(list.item(1, 0)->text(), QStringLiteral("1.4142135624"));
    const QImage& shown = window_->plot_view()->image();
    QVERIFY(count_pixels(shown, qRgb(255, 0, 0)) > 0);
    QVERIFY(count_pixels(shown, qRgb(255, 255, 0)) > 0);  // the marker of the selected row
    QVERIFY(sink_.messages.isEmpty());
}

void NavigationTest::a_burst_of_notches_is_one_redraw() {
    enter_parabola_and_line(*window_);
    click(*window_, WidgetId::PlotButton);
    actions_.take();
    // No events are handled between the notches, so all ten fall before the one waiting redraw.
    // There is no Search in the log because no list was asked for.
    for (int i = 0; i < 10; ++i) wheel(centre(), 120);
    QTRY_COMPARE(actions_.names, QStringList{"Plot"});
    actions_.take();
    // The wait above ends at the first Plot; this gives a second queued redraw the chance to show
    // itself.
    QCoreApplication::processEvents();
    QVERIFY(actions_.take().isEmpty());
}

// The bounds are kept as doubles between the changes: the texts come back exactly, wherever the
// pointer is.
void NavigationTest::fifty_notches_in_and_out_give_the_typed_range() {
    enter_range({"-5", "5", "-5", "5"});
    const QPointF at(0.37 * window_->plot_view()->width(), 0.61 * window_->plot_view()->height());
    wheel(at, 120);
    // The pointer is at X = -5 + 0.37 * 10 = -1.3, so the left bound becomes -1.3 - 3.7 * 0.8 =
    // -4.26. Nine characters leave no room for the trailing digits of a double.
    QCOMPARE(range_texts().front().size() <= 9, true);  // within a thousandth of a pixel
    // Starts at 1 because one notch is already done. After fifty the width is about 0.00014;
    // zooming out again enlarges by about 70000, and so would any rounding error taken over from
    // the texts.
    for (int i = 1; i < 50; ++i) wheel(at, 120);
    for (int i = 0; i < 50; ++i) wheel(at, -120);
    QCOMPARE(range_texts(), (Texts{"-5", "5", "-5", "5"}));
}

void NavigationTest::the_sideways_wheel_pans() {
    enter_range({"-10", "10", "-10", "10"});
    wheel(centre(), 120, {}, true);
    QCOMPARE(range_texts(), (Texts{"-12", "8", "-10", "10"}));
    // Starts from the -12..8 left by the first turn; two notches the other way move it by 4 to the
    // right.
    wheel(centre(), -240, {}, true);
    QCOMPARE(range_texts(), (Texts{"-8", "12", "-10", "10"}));
}

void NavigationTest::reset_brings_back_the_typed_range() {
    enter_range({"-10", "10", "-10", "10"});
    wheel(centre(), 120);
    wheel(centre(), 120);
    drag(centre(), centre() + QPointF(30, 20));
    QVERIFY(range_texts() != (Texts{"-10", "10", "-10", "10"}));
    actions_.take();
    shortcut(Qt::Key_0);
    QCOMPARE(range_texts(), (Texts{"-10", "10", "-10", "10"}));
    QTRY_COMPARE(actions_.names, (QStringList{"Plot"}));
    actions_.take();

    // A typed range is the new view to come back to.
    wheel(centre(), 120);
    // After the notch both axes show -8..8. Typing one bound makes the whole current view the one
    // to return to: the typed 20 together with the three zoomed bounds, not the older -10..10.
    type_into(*window_, WidgetId::XMaxInput, QStringLiteral("20"));
    wheel(centre(), -120);
    shortcut(Qt::Key_0);
    QCOMPARE(range_texts(), (Texts{"-8", "20", "-8", "8"}));
    // Nothing to come back to: nothing happens.
    QCoreApplication::processEvents();
    // The redraw of the last reset has to be over and out of the log, or it would be taken for an
    // effect of the next Ctrl+0.
    QVERIFY(wait_for_work(*window_));
    actions_.take();
    shortcut(Qt::Key_0);
    QCoreApplication::processEvents();
    QVERIFY(actions_.take().isEmpty());
}

void NavigationTest::unusable_ranges_are_refused_data() {
    QTest::addColumn<Texts>("texts");
    QTest::addColumn<int>("delta");
    // The bounds would become plus and minus 1.25e308, each still a double, but their distance of
    // 2.5e308 is above the largest one, about 1.8e308.
    QTest::newRow("zooming out beyond the doubles") << Texts{"-1e308", "1e308", "-1", "1"} << -120;
    QTest::newRow("a range the plot refuses") << Texts{"5", "1", "-1", "1"} << 120;
    QTest::newRow("no range") << Texts{"", "", "", ""} << 120;
    // The upper bound is the very next double after 1, so even eight notches find no value to move
    // a bound to.
    QTest::newRow("no more doubles between the bounds")
        << Texts{"1", "1.0000000000000002", "-1", "1"} << 120 * 8;
}

void NavigationTest::unusable_ranges_are_refused() {
    QFETCH(Texts, texts);
    QFETCH(int, delta);
    enter_range(texts);
    actions_.take();
    // With Ctrl only X is zoomed, so in the rows with a usable Y range the refusal comes from X
    // alone.
    wheel(centre(), delta, Qt::ControlModifier);
    QCOMPARE(range_texts(), texts);
    QCoreApplication::processEvents();
    QVERIFY(actions_.take().isEmpty());
}

void NavigationTest::gestures_are_dropped_while_a_box_is_open() {
    type_into(*window_, WidgetId::F1Input, QStringLiteral("wurzel(x-1)"));
    enter_range({"-10", "10", "-10", "10"});
    Texts in_box;
    // Tries each kind of gesture from inside the box and reads the texts there too. If the
    // callback did not run, in_box would stay empty and the last comparison would fail.
    sink_.while_open = [&] {
        wheel(centre(), 120);
        drag(centre(), centre() + QPointF(40, 0));
        window_->plot_view()->setFocus();
        QTest::keyClick(window_->plot_view(), Qt::Key_Right);
        shortcut(Qt::Key_Plus);
        in_box = range_texts();
    };
    click(*window_, WidgetId::PlotButton);
    // A gesture that got through and plotted again could bring a second box.
    QCOMPARE(sink_.messages.size(), 1);
    QCOMPARE(in_box, (Texts{"-10", "10", "-10", "10"}));
}

void NavigationTest::view_takes_the_focus_on_a_click_and_by_tab() {
    QWidget* view = window_->plot_view();
    QCOMPARE(view->focusPolicy(), Qt::StrongFocus);
    window_->input(WidgetId::F1Input)->setFocus();
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(view->hasFocus());
    window_->button(WidgetId::IntersectButton)->setFocus();
    // Relies on the tab order: the plot view comes directly after this button.
    QTest::keyClick(window_->button(WidgetId::IntersectButton), Qt::Key_Tab);
    QVERIFY(view->hasFocus());
}

QTEST_MAIN(NavigationTest)
#include "navigation_test.moc"
