// The actions behind the buttons and the list: plotting, searching, marking, their messages,
// and the rule that no action starts while another waits in a message box.
#include <sys/resource.h>
#include <unistd.h>

#include <QClipboard>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenu>
#include <QPrinter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <clocale>
#include <csignal>

#include "expr/to_int32.h"
#include "functions/engine_state.h"
#include "svg_summary.h"
#include "window_fixture.h"

using namespace schnittpunkt;
using namespace schnittpunkt::test;

namespace {

// qRgb sets the alpha byte to 255, so these constants are masked with 0xFFFFFF before they are
// compared with what pixel() returns.
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kGreen = qRgb(0, 255, 0);
constexpr QRgb kYellow = qRgb(255, 255, 0);
constexpr QRgb kLightRed = qRgb(255, 150, 150);
constexpr QRgb kLightGreen = qRgb(150, 255, 150);

// Function units to the pixels of a picture of the given size.
struct PixelMapping {
    // The range must be the one the inputs held when the picture was drawn, and size that
    // picture's size; otherwise the computed pixels miss the curves.
    double x_min, x_max, y_min, y_max;
    QSize size;

    // With x from -3 to 3 on 600 pixels kx is 100, so x = 1.5 lands in column 450.
    int column(double x) const {
        const double kx = static_cast<double>(size.width()) / (x_max - x_min);
        return to_int32((x - x_min) * kx);
    }
    // ky is negative because rows grow downwards. With y from -1 to 10 on 220 rows ky is -20, so y
    // = 2 gives 220 + (-60) = row 160. The conversion to an integer is applied to the negative
    // offset before the height is added; changing that order could shift a row by one. y_min maps
    // to the height itself, one past the last row.
    int row(double y) const {
        const double ky = (0.0 - size.height()) / (y_max - y_min);
        return size.height() + to_int32((y - y_min) * ky);
    }
};

// Drops the alpha byte, so that colours compare by red, green and blue alone.
QRgb pixel(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

// Searches a single column, from rows above y to rows below it. Rows outside the image are
// skipped, but x is not checked, so the caller must pass a column inside the picture.
bool has_colour_near(const QImage& image, int x, int y, QRgb colour, int rows) {
    for (int dy = -rows; dy <= rows; ++dy) {
        if (y + dy >= 0 && y + dy < image.height() &&
            pixel(image, x, y + dy) == (colour & 0xFFFFFF)) {
            return true;
        }
    }
    return false;
}

// The form in which sink_.messages holds a box: heading, bar, text.
const QString kRangeWrong = QStringLiteral("Achtung!!!|Bereich falsch definiert");

}  // namespace

// Qt Test runs the private slots in the order declared, with init and cleanup around each test
// function and each of its data rows. A slot ending in _data supplies the rows for the slot of the
// same name. A test therefore starts with a fresh window, an empty log and a reset engine, and
// must not count on what an earlier one left behind.
class ActionsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void plot_draws_curves_where_they_run();
    void messages_in_order_data();
    void messages_in_order();
    void an_empty_range_becomes_the_usual_view_data();
    void an_empty_range_becomes_the_usual_view();
    void search_lists_the_intersections_once();
    void notes_follow_the_rows_greyed();
    void selected_row_draws_the_marker();
    void one_selection_action_per_gesture();
    void plot_action_starts_from_a_blank_picture();
    void search_removes_the_marker_of_a_removed_row();
    void resize_redraws_the_selected_row();
    void no_action_starts_while_a_message_box_is_open();
    void close_request_waits_for_the_running_action();
    void enter_in_an_input_plots();
    void copy_rows_data();
    void copy_rows();
    void save_picture();
    void out_of_memory_is_a_message();
    void save_picture_as_svg();
    void derivative_entries_redraw();
    void print_picture();

  private:
    // Reads the view's size at the moment of the call, so a mapping taken before a resize is stale
    // afterwards. The range has to match what enter_parabola_and_line types.
    PixelMapping parabola_mapping() const {
        return PixelMapping{-3, 3, -1, 10, window_->plot_view()->size()};
    }
    void search_parabola_and_line();
    QStringList record_actions();

    // Declared before window_ and so destroyed after it; the window reports its messages here for
    // as long as it lives.
    RecordingSink sink_;
    std::unique_ptr<MainWindow> window_;
    // Log of action starts and ends in order, as a sign and the enumerator's name: "+Plot",
    // "-Plot".
    QStringList actions_;
};

void ActionsTest::initTestCase() {
    // Tests close and destroy their windows; by default the application would ask to quit when the
    // last one closes, which could end event loops of later tests.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // In the German run, the cells and the marker must still read and write decimal points.
    if (qEnvironmentVariableIsSet("SCHNITTPUNKT_EXPECT_COMMA_LOCALE")) {
        // Makes sure the comma locale is really in force; without this check the run could pass
        // while using decimal points throughout.
        QCOMPARE(std::localeconv()->decimal_point, ",");
    }
}

void ActionsTest::init() {
    reset_engine();
    // Besides the messages this drops a while_open callback left by the previous test, whose
    // captures refer to locals that no longer exist.
    sink_ = RecordingSink();
    actions_.clear();
    window_ = open_window(sink_);
    QVERIFY(window_ != nullptr);
    // Connected after the window is open, so the log holds nothing from the opening itself.
    // QVariant turns the enum value into its name.
    connect(window_.get(), &MainWindow::action_started, this,
            [this](MainWindow::Action a) { actions_ << u'+' + QVariant::fromValue(a).toString(); });
    connect(window_.get(), &MainWindow::action_finished, this,
            [this](MainWindow::Action a) { actions_ << u'-' + QVariant::fromValue(a).toString(); });
}

// Destroys the window before init opens the next. Left to the assignment in init, the old window
// would still exist while the new one is being created.
void ActionsTest::cleanup() {
    window_.reset();
}

// Plots before searching, because the search draws nothing and later checks need the curves. x^2 =
// 2 has two solutions in the range, hence two rows. A failing check returns from this helper
// alone, so callers ask QTest::currentTestFailed() before they go on.
void ActionsTest::search_parabola_and_line() {
    enter_parabola_and_line(*window_);
    click(*window_, WidgetId::PlotButton);
    click(*window_, WidgetId::IntersectButton);
    QCOMPARE(window_->result_list()->rowCount(), 2);
}

// The actions started since the last call, in order.
QStringList ActionsTest::record_actions() {
    QStringList started;
    for (const QString& entry : std::as_const(actions_)) {
        // Finish entries are left out here; tests that care about the nesting read actions_
        // directly.
        if (entry.startsWith(u'+')) started << entry.mid(1);
    }
    // Emptying the log lets a call whose result is ignored serve as a reset just before the step
    // under test.
    actions_.clear();
    return started;
}

void ActionsTest::plot_draws_curves_where_they_run() {
    enter_parabola_and_line(*window_);
    click(*window_, WidgetId::PlotButton);
    QVERIFY(sink_.messages.isEmpty());
    const QImage& shown = window_->plot_view()->image();
    const PixelMapping map = parabola_mapping();
    // The line y = 2 is level, so one row serves for all columns and the pixel must match exactly.
    for (const int column : {10, 150, 420, 540}) {
        QCOMPARE(pixel(shown, column, map.row(2.0)), kGreen & 0xFFFFFF);
    }
    // The squares 6.25, 0.09, 0.64 and 4.84 lie inside the y range of -1 to 10. On a slope the
    // rounded column can be slightly off the curve, so two rows either way are allowed.
    for (const double x : {-2.5, -0.3, 0.8, 2.2}) {
        const int column = map.column(x);
        QVERIFY2(has_colour_near(shown, column, map.row(x * x), kRed, 2),
                 qPrintable(QStringLiteral("no red near x = %1").arg(x)));
    }
    // Nothing red far off the parabola, above the line.
    QVERIFY(!has_colour_near(shown, map.column(0.0) + 3, map.row(5.0), kRed, 2));
}

void ActionsTest::messages_in_order_data() {
    QTest::addColumn<QStringList>("inputs");  // f1, f2, x min, x max, y min, y max
    QTest::addColumn<WidgetId>("button");
    QTest::addColumn<QStringList>("expected");
    // The same text is expected for wurzel and WURZEL: the name is reported in lower case.
    const QString unknown = QStringLiteral("Unbekannte Funktion: wurzel");
    // x min 5 lies above x max 1, while the y range and the function are usable, so the range
    // alone causes the box.
    QTest::newRow("range not usable") << QStringList{"sqrt(x-1)", "", "5", "1", "-1", "1"}
                                      << WidgetId::PlotButton << QStringList{kRangeWrong};
    QTest::newRow("no function") << QStringList{"", "", "-1", "1", "-1", "1"}
                                 << WidgetId::PlotButton
                                 << QStringList{
                                        "Achtung!!!|Mindestens eine Funktion muss "
                                        "definiert sein"};
    // The second function is still examined after the first has failed, so two boxes come from one
    // click.
    QTest::newRow("both functions wrong, f1 first")
        << QStringList{"wurzel(x-1)", "WURZEL(X-2)", "-1", "1", "-1", "1"} << WidgetId::PlotButton
        << QStringList{"Achtung!!!|Funktion 1 ist falsch definiert: " + unknown,
                       "Achtung!!!|Funktion 2 ist falsch definiert: " + unknown};
    // Square roots of negative numbers at x = 0 are gaps: plotted and searched without a box.
    QTest::newRow("square roots without a value at 0, plot")
        << QStringList{"sqrt(x-1)", "sqrt(4-x^2)", "-10", "10", "-10", "10"} << WidgetId::PlotButton
        << QStringList{};
    QTest::newRow("square roots without a value at 0, search")
        << QStringList{"sqrt(x-1)", "sqrt(4-x^2)", "-10", "10", "-10", "10"}
        << WidgetId::IntersectButton << QStringList{};
    // All four empty: the usual view is written in, and the plot goes on.
    QTest::newRow("all range inputs empty")
        << QStringList{"sqrt(x-1)", "", "", "", "", ""} << WidgetId::PlotButton << QStringList{};
    // The empty range brings no box of its own; the function's error is the single message.
    QTest::newRow("all range inputs empty, a wrong function")
        << QStringList{"wurzel(x)", "", "", "", "", ""} << WidgetId::PlotButton
        << QStringList{"Achtung!!!|Funktion 1 ist falsch definiert: " + unknown};
    // The search reports one general sentence, without the function's number or the reason that
    // the plot gives.
    QTest::newRow("search with a wrong function")
        << QStringList{"x", "wurzel(x-1)", "-1", "1", "-1", "1"} << WidgetId::IntersectButton
        << QStringList{"Achtung!!!|eine der Funktionen ist falsch definiert"};
}

void ActionsTest::messages_in_order() {
    QFETCH(QStringList, inputs);
    QFETCH(WidgetId, button);
    QFETCH(QStringList, expected);
    // Must stay in the order of the inputs column, since both are read with the same index.
    const WidgetId ids[] = {WidgetId::F1Input,   WidgetId::F2Input,   WidgetId::XMinInput,
                            WidgetId::XMaxInput, WidgetId::YMinInput, WidgetId::YMaxInput};
    for (int i = 0; i < 6; ++i) type_into(*window_, ids[i], inputs[i]);
    // Typing alone must not open a box, whatever the text; errors wait for the button.
    QVERIFY(sink_.messages.isEmpty());
    click(*window_, button);
    // Compares the whole list, so an extra box, a missing one or a changed order fails.
    QCOMPARE(sink_.messages, expected);
}

void ActionsTest::an_empty_range_becomes_the_usual_view_data() {
    QTest::addColumn<WidgetId>("button");
    QTest::newRow("Darstellen") << WidgetId::PlotButton;
    QTest::newRow("Schnittpunkte/Nullstellen") << WidgetId::IntersectButton;
}

void ActionsTest::an_empty_range_becomes_the_usual_view() {
    QFETCH(WidgetId, button);
    type_into(*window_, WidgetId::F1Input, QStringLiteral("x^2-1"));
    click(*window_, button);
    const QStringList texts{
        window_->input(WidgetId::XMinInput)->text(), window_->input(WidgetId::XMaxInput)->text(),
        window_->input(WidgetId::YMinInput)->text(), window_->input(WidgetId::YMaxInput)->text()};
    // The extra parentheses keep the commas of the list from splitting the macro's arguments.
    QCOMPARE(texts, (QStringList{"-10", "10", "-10", "10"}));
    QVERIFY(sink_.messages.isEmpty());
    // The two buttons leave different traces: a plot shows in the picture, a search in the list.
    if (button == WidgetId::PlotButton) {
        QVERIFY(count_pixels(window_->plot_view()->image(), kRed) > 0);
    } else {
        // With f2 empty the search looks for zeros of f1, and x^2-1 has two, at -1 and 1, inside
        // the range just filled in.
        QCOMPARE(window_->result_list()->rowCount(), 2);
    }
}

void ActionsTest::search_lists_the_intersections_once() {
    search_parabola_and_line();
    if (QTest::currentTestFailed()) return;
    // A copy by value, not a reference, so it keeps the old picture whatever the window does next.
    const QImage before = window_->plot_view()->image();
    // The second search in a row: its results must replace the first ones, not be added to them.
    click(*window_, WidgetId::IntersectButton);
    const ResultListView& list = *window_->result_list();
    QCOMPARE(list.rowCount(), 2);
    // The y cells fit the rounded x shown: 1.4142135624 is about 2.7e-11 above the square root of
    // 2, so its square is about 2.000000000076, which rounds to 2.0000000001. The exact crossing
    // would read 2.0000000000.
    const QString expected[2][2] = {{"-1.4142135624", "2.0000000001"},
                                    {"1.4142135624", "2.0000000001"}};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            QCOMPARE(list.item(row, column)->text(), expected[row][column]);
        }
    }
    QCOMPARE(window_->plot_view()->image(), before);  // the search draws nothing
    QVERIFY(sink_.messages.isEmpty());
}

void ActionsTest::notes_follow_the_rows_greyed() {
    // The factor (x<0) is 0 from x = 0 on, so the function has a single zero at -2 and then stays
    // 0 up to x max. The first gives an ordinary row, the second a note.
    type_into(*window_, WidgetId::F1Input, QStringLiteral("(x+2)*(x<0)"));
    type_into(*window_, WidgetId::XMinInput, QStringLiteral("-3"));
    type_into(*window_, WidgetId::XMaxInput, QStringLiteral("3"));
    type_into(*window_, WidgetId::YMinInput, QStringLiteral("-1"));
    type_into(*window_, WidgetId::YMaxInput, QStringLiteral("10"));
    click(*window_, WidgetId::IntersectButton);
    ResultListView& list = *window_->result_list();
    QCOMPARE(list.rowCount(), 2);
    QCOMPARE(list.item(0, 0)->text(), QStringLiteral("-2.0000000000"));
    const QString note = QStringLiteral("f1 ist 0 von x = 0.0000000000 bis x = 3.0000000000");
    QCOMPARE(list.item(1, 0)->text(), note);
    QCOMPARE(list.item(1, 0)->flags(), Qt::NoItemFlags);  // greyed and never selected
    // The note fills both columns, as it has no separate y value.
    QCOMPARE(list.columnSpan(1, 0), 2);
    click_row(list, 1);
    QCOMPARE(list.selected_row(), -1);
    // With no row selected, the copy holds the note as a line of its own.
    QCOMPARE(list.rows_as_text(), QStringLiteral("-2.0000000000\t0.0000000000\n") + note + u'\n');
    // The point's row can still be selected next to a note.
    click_row(list, 0);
    QCOMPARE(list.selected_row(), 0);
    QVERIFY(sink_.messages.isEmpty());
}

void ActionsTest::selected_row_draws_the_marker() {
    search_parabola_and_line();
    if (QTest::currentTestFailed()) return;
    ResultListView& list = *window_->result_list();
    const PixelMapping map = parabola_mapping();
    // The cells' rounded values are precise enough here: an error below 1e-10 is far smaller than
    // a pixel.
    const int left = map.column(-1.4142135624);
    const int right = map.column(1.4142135624);
    const int row = map.row(2.0000000001);

    click_row(list, 0);
    QCOMPARE(list.selected_row(), 0);
    QCOMPARE(pixel(window_->plot_view()->image(), left, row), kYellow & 0xFFFFFF);

    QTest::keyClick(&list, Qt::Key_Down);
    // The key goes straight to the list, so the redraw it sets off has to be awaited before the
    // picture is read.
    wait_for_work(*window_);
    QCOMPARE(list.selected_row(), 1);
    QCOMPARE(pixel(window_->plot_view()->image(), right, row), kYellow & 0xFFFFFF);
    // Moving the selection must also remove the earlier marker, not just add another.
    QVERIFY(pixel(window_->plot_view()->image(), left, row) != (kYellow & 0xFFFFFF));

    // A click beside the rows takes the selection and the marker away.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      QPoint(10, list.viewport()->height() - 5));
    wait_for_work(*window_);
    QCOMPARE(list.selected_row(), -1);
    QCOMPARE(count_pixels(window_->plot_view()->image(), kYellow), 0);
    QVERIFY(sink_.messages.isEmpty());
}

void ActionsTest::one_selection_action_per_gesture() {
    search_parabola_and_line();
    if (QTest::currentTestFailed()) return;
    ResultListView& list = *window_->result_list();
    // Throws away the entries of the plot and search above, so the next call reports the click
    // alone.
    record_actions();
    click_row(list, 0);
    // Compared as a whole list: a second start from the same click would fail here.
    QCOMPARE(record_actions(), QStringList{"Selection"});
    QTest::keyClick(&list, Qt::Key_Down);
    wait_for_work(*window_);
    QCOMPARE(record_actions(), QStringList{"Selection"});
    // visualRect answers in viewport coordinates, which is why the click is sent to the viewport
    // and not to the list itself.
    const QRect cell = list.visualRect(list.model()->index(0, 1));
    QTest::mouseClick(list.viewport(), Qt::RightButton, {}, cell.center());
    wait_for_work(*window_);
    QCOMPARE(record_actions(), QStringList{"Selection"});
    // A right click selects as a left one does: the selection went from row 1 back to row 0.
    QCOMPARE(list.selected_row(), 0);
    // Clearing the list from the program (here by an edit) is no gesture.
    type_into(*window_, WidgetId::F2Input, QStringLiteral("3"));
    QCOMPARE(list.rowCount(), 0);
    QVERIFY(!record_actions().contains(QStringLiteral("Selection")));
}

void ActionsTest::plot_action_starts_from_a_blank_picture() {
    search_parabola_and_line();
    if (QTest::currentTestFailed()) return;
    click_row(*window_->result_list(), 0);
    // Shows that a marker was there; without this the zero count after the plot would prove
    // nothing.
    QVERIFY(count_pixels(window_->plot_view()->image(), kYellow) > 0);
    click(*window_, WidgetId::PlotButton);
    // The plot empties the list as well, so no row is left that the missing marker could belong
    // to.
    QCOMPARE(window_->result_list()->rowCount(), 0);
    QCOMPARE(count_pixels(window_->plot_view()->image(), kYellow), 0);
    QVERIFY(count_pixels(window_->plot_view()->image(), kRed) > 0);
}

void ActionsTest::search_removes_the_marker_of_a_removed_row() {
    search_parabola_and_line();
    if (QTest::currentTestFailed()) return;
    click_row(*window_->result_list(), 1);
    QVERIFY(count_pixels(window_->plot_view()->image(), kYellow) > 0);
    record_actions();
    click(*window_, WidgetId::IntersectButton);
    // Just the search: losing the selected row along with the old results must not start a
    // selection action too.
    QCOMPARE(record_actions(), QStringList{"Search"});
    QCOMPARE(window_->result_list()->rowCount(), 2);
    QCOMPARE(window_->result_list()->selected_row(), -1);
    QCOMPARE(count_pixels(window_->plot_view()->image(), kYellow), 0);
    // The curves are still there, so the marker was taken out without blanking the picture.
    QVERIFY(count_pixels(window_->plot_view()->image(), kGreen) > 0);
}

void ActionsTest::resize_redraws_the_selected_row() {
    search_parabola_and_line();
    if (QTest::currentTestFailed()) return;
    click_row(*window_->result_list(), 1);
    window_->resize(701, 560);
    // The view is 10 pixels narrower than the window: 701 - 10 = 691. The layout follows through
    // the event loop, hence the waiting comparison.
    QTRY_COMPARE(window_->plot_view()->width(), 691);
    QVERIFY(wait_for_work(*window_));
    // Taken after the resize, as the marker's place depends on the new size.
    const PixelMapping map = parabola_mapping();
    QCOMPARE(window_->plot_view()->image().size(), map.size);
    QCOMPARE(pixel(window_->plot_view()->image(), map.column(1.4142135624), map.row(2.0000000001)),
             kYellow & 0xFFFFFF);

    // While the inputs hold a range the driver refuses, every size event warns again.
    type_into(*window_, WidgetId::XMinInput, QStringLiteral("5"));
    window_->resize(640, 560);
    // Waits for this resize's message before the next resize is made, so that each has to bring a
    // box of its own.
    QTRY_COMPARE(sink_.messages.size(), 1);
    window_->resize(620, 560);
    QTRY_COMPARE(sink_.messages.size(), 2);
    QCOMPARE(sink_.messages, (QStringList{kRangeWrong, kRangeWrong}));
}

// The sink spins its own event loop while the "box" is open, as a modal box does, and posts a
// resize, two clicks and an edit into it.
void ActionsTest::no_action_starts_while_a_message_box_is_open() {
    // x min 5 above x max 1 makes the plot open the box in which the rest of this test takes
    // place.
    type_into(*window_, WidgetId::F1Input, QStringLiteral("x"));
    type_into(*window_, WidgetId::XMinInput, QStringLiteral("5"));
    type_into(*window_, WidgetId::XMaxInput, QStringLiteral("1"));
    type_into(*window_, WidgetId::YMinInput, QStringLiteral("-1"));
    type_into(*window_, WidgetId::YMaxInput, QStringLiteral("1"));
    const QSize target(700, 560);
    QStringList seen_in_box;
    int view_width_in_box = 0;
    // Runs while the box is open. The counts checked below hold only if it runs for the first box
    // and not again for the one the later redraw opens.
    sink_.while_open = [&] {
        MainWindow* window = window_.get();
        bool clicked = false;
        // Zero timers do not fire until box.exec() spins the loop. The resize is queued before the
        // clicks and the edit, and the order of actions expected at the end rests on that.
        QTimer::singleShot(0, window, [window, target] { window->resize(target); });
        QTimer::singleShot(0, window, [window, &clicked] {
            click(*window, WidgetId::IntersectButton);
            click(*window, WidgetId::PlotButton);
            type_into(*window, WidgetId::F2Input, QStringLiteral("1"));
            clicked = true;
        });
        QEventLoop box;
        QTimer poll;
        // Leaves the box only after the clicks and the edit are done and the window has its new
        // size, so nothing posted is still on its way.
        connect(&poll, &QTimer::timeout, &box, [&] {
            if (clicked && window->size() == target) box.quit();
        });
        poll.start(5);
        // Upper limit of five seconds: a lost event then shows as failed checks instead of a test
        // that hangs.
        QTimer::singleShot(5000, &box, &QEventLoop::quit);
        box.exec();
        // Copied inside the box, as the log goes on growing once the box is closed.
        seen_in_box = actions_;
        view_width_in_box = window->plot_view()->width();
    };
    // The spies count button clicks apart from actions, so the test can tell a click that was
    // dropped by the window from one that never arrived.
    QSignalSpy search_clicks(window_->button(WidgetId::IntersectButton), &QPushButton::clicked);
    QSignalSpy plot_clicks(window_->button(WidgetId::PlotButton), &QPushButton::clicked);
    actions_.clear();
    click(*window_, WidgetId::PlotButton);

    // Both clicks in the box reached their buttons; neither started an action.
    QCOMPARE(search_clicks.count(), 1);
    // One click opened the box, the other was made inside it.
    QCOMPARE(plot_clicks.count(), 2);
    QCOMPARE(seen_in_box, QStringList{"+Plot"});
    // Still the old width although the window itself was already 700 wide: the layout is held back
    // with the redraw.
    QCOMPARE(view_width_in_box, 550);
    // The size change and the edit waited and ran in the order they came; the clicks were
    // dropped.
    QCOMPARE(actions_, (QStringList{"+Plot", "-Plot", "+Redraw", "-Redraw", "+Blank", "-Blank"}));
    QCOMPARE(window_->plot_view()->width(), target.width() - 10);
    QCOMPARE(window_->plot_image().size(), window_->plot_view()->size());
    // The redraw after the layout ran the driver again, which warned again.
    QCOMPARE(sink_.messages, (QStringList{kRangeWrong, kRangeWrong}));
    QVERIFY(!window_->action_running());
}

void ActionsTest::close_request_waits_for_the_running_action() {
    // With x min alone filled in, the range is neither complete nor entirely empty, so the plot
    // opens a box instead of using the usual view.
    type_into(*window_, WidgetId::XMinInput, QStringLiteral("5"));
    QSignalSpy quit(window_.get(), &MainWindow::quit_requested);
    bool visible_in_box = false;
    sink_.while_open = [&] {
        window_->close();
        // Gives a close that did not wait the chance to take effect while the box is still open,
        // where the next line would notice it.
        QCoreApplication::processEvents();
        visible_in_box = window_->isVisible() && quit.isEmpty();
    };
    click(*window_, WidgetId::PlotButton);
    QVERIFY(visible_in_box);
    // The request is kept, not lost, and is carried out exactly once after the action.
    QCOMPARE(quit.count(), 1);
    QVERIFY(!window_->isVisible());
}

void ActionsTest::enter_in_an_input_plots() {
    enter_parabola_and_line(*window_);
    // Drops what the typing logged, so that the Enter key's action stands alone.
    record_actions();
    QTest::keyClick(window_->input(WidgetId::YMaxInput), Qt::Key_Return);
    QVERIFY(wait_for_work(*window_));
    QCOMPARE(record_actions(), QStringList{"Plot"});
    QVERIFY(count_pixels(window_->plot_view()->image(), kRed) > 0);
}

void ActionsTest::copy_rows_data() {
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("text");
    QTest::newRow("none selected: all rows")
        << -1 << QStringLiteral("-1.4142135624\t2.0000000001\n1.4142135624\t2.0000000001\n");
    QTest::newRow("the selected row") << 1 << QStringLiteral("1.4142135624\t2.0000000001\n");
}

void ActionsTest::copy_rows() {
    QFETCH(int, selected);
    QFETCH(QString, text);
    search_parabola_and_line();
    if (QTest::currentTestFailed()) return;
    ResultListView& list = *window_->result_list();
    if (selected >= 0) click_row(list, selected);
    // Empties the clipboard so that text from an earlier data row cannot satisfy the comparison.
    QGuiApplication::clipboard()->clear();
    record_actions();
    QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    // Copying is not one of the logged actions. The log was cleared after the row was clicked, so
    // its selection does not count here.
    QVERIFY(record_actions().isEmpty());
}

void ActionsTest::save_picture() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QString answer = folder.filePath(QStringLiteral("bild.png"));
    int asked = 0;
    // Takes the place of the file dialog. It captures answer by reference, so the test steers
    // later saves by changing that variable; an empty path means cancelled.
    window_->set_save_path_dialog([&] {
        ++asked;
        return answer;
    });
    enter_parabola_and_line(*window_);
    click(*window_, WidgetId::PlotButton);
    window_->activateWindow();
    // Shortcuts work in the active window, so the key must not be sent before activation is
    // complete.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));

    QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(asked, 1);
    // QImage comparison takes the pixel format into account, and a loaded PNG may come in another
    // one, hence the conversion.
    QCOMPARE(QImage(answer).convertToFormat(QImage::Format_RGB32), window_->plot_view()->image());

    // The context menu offers the same, and printing.
    QCOMPARE(window_->plot_view()->contextMenuPolicy(), Qt::ActionsContextMenu);
    QCOMPARE(window_->plot_view()->actions().size(), 2);
    QAction* save = window_->plot_view()->actions().first();
    QCOMPARE(save->text(), QStringLiteral("Bild &speichern \u2026"));
    QCOMPARE(save->shortcut(), QKeySequence(QKeySequence::Save));
    QAction* print = window_->plot_view()->actions().last();
    QCOMPARE(print->text(), QStringLiteral("&Drucken \u2026"));
    QCOMPARE(print->shortcut(), QKeySequence(QKeySequence::Print));
    answer.clear();  // cancelled
    save->trigger();
    QCOMPARE(asked, 2);
    // Cancelling is silent, although the dialog was asked.
    QVERIFY(sink_.messages.isEmpty());

    // The message names the file and the reason.
    answer = folder.filePath(QStringLiteral("no/such/folder/bild.png"));
    save->trigger();
    QCOMPARE(sink_.messages, QStringList{"Achtung!!!|Bild kann nicht gespeichert werden: \"" +
                                         answer + "\": Datei oder Verzeichnis nicht gefunden"});

    // A save that cannot finish (here a file-size limit) keeps the old file and says so.
    sink_.messages.clear();
    answer = folder.filePath(QStringLiteral("bild.png"));
    QFile old_file(answer);
    QVERIFY(old_file.open(QIODevice::ReadOnly));
    const QByteArray before = old_file.readAll();
    old_file.close();
    // By default SIGXFSZ ends the process when a write passes the limit; ignored, it lets the
    // write fail with an error that the save can report.
    const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous_limit{};
    getrlimit(RLIMIT_FSIZE, &previous_limit);
    rlimit limit = previous_limit;
    // The picture has not changed, so saving it again needs the full size and runs into the limit
    // at half of it. Only the soft limit is lowered, which allows it to be raised again.
    limit.rlim_cur = static_cast<rlim_t>(before.size() / 2);
    setrlimit(RLIMIT_FSIZE, &limit);
    save->trigger();
    // Restored before the checks, because a failing QCOMPARE returns at once and would leave the
    // limit in force for the rest of the run.
    setrlimit(RLIMIT_FSIZE, &previous_limit);
    std::signal(SIGXFSZ, previous_handler);
    QCOMPARE(sink_.messages,
             QStringList{"Achtung!!!|Bild kann nicht gespeichert werden: \"" + answer +
                         "\": die Datei w\u00fcrde gr\u00f6\u00dfer als erlaubt"});
    QVERIFY(old_file.open(QIODevice::ReadOnly));
    QCOMPARE(old_file.readAll(), before);
    // Hidden files are listed too, so a leftover temporary file would show.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"bild.png"});
}

// The address space now in use, from /proc/self/statm (pages).
rlim_t address_space_in_use() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    // The first field is the total size in pages: 50000 pages of 4096 bytes are 204800000 bytes.
    return statm.readAll().split(' ').first().toULongLong() * sysconf(_SC_PAGESIZE);
}

// A function longer than the memory left ends the action with a box; the window goes on.
void ActionsTest::out_of_memory_is_a_message() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the address sanitizer reserves more address space than any limit allows");
#else
    enter_parabola_and_line(*window_);
    // Set before the limit is lowered, so the input's own copy already has its memory and the
    // shortage falls in the action.
    window_->input(WidgetId::F1Input)
        ->setText(QString(8 * 1024 * 1024, QLatin1Char('x')) + QStringLiteral("+1"));
    rlimit previous{};
    getrlimit(RLIMIT_AS, &previous);
    rlimit limit = previous;
    // Leaves 64 MiB beyond what is in use now. RLIMIT_AS limits address space, not memory touched,
    // so the base is the mapped size and not the resident one.
    limit.rlim_cur = address_space_in_use() + (64u << 20);
    setrlimit(RLIMIT_AS, &limit);
    click(*window_, WidgetId::PlotButton);
    // Lifted before the checks, so that neither they nor later tests run short of memory.
    setrlimit(RLIMIT_AS, &previous);
    QCOMPARE(sink_.messages, QStringList{"Achtung!|kein Speicher zum Zeichnen"});
    QVERIFY(!window_->action_running());
    type_into(*window_, WidgetId::F1Input, QStringLiteral("x"));
    click(*window_, WidgetId::PlotButton);
    // Still the one message from before: the second plot went through without a box.
    QCOMPARE(sink_.messages.size(), 1);
#endif
}

// The picture with its marker, as SVG: the same curves as paths, the marker, the labels.
void ActionsTest::save_picture_as_svg() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The upper-case suffix checks that SVG is chosen whatever the case of the extension.
    const QString answer = folder.filePath(QStringLiteral("bild.SVG"));
    window_->set_save_path_dialog([&] { return answer; });
    search_parabola_and_line();
    if (QTest::currentTestFailed()) return;
    click_row(*window_->result_list(), 0);
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    record_actions();
    // Drawing the SVG's text must not change how the window draws its own text afterwards.
    const auto menu_picture = [this] {
        QMenu menu;
        menu.addActions(window_->plot_view()->actions());
        // The menu is never shown, so its style and size have to be settled by hand before it is
        // grabbed.
        menu.ensurePolished();
        menu.adjustSize();
        return menu.grab().toImage();
    };
    const QImage menu_before = menu_picture();

    QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(record_actions(), QStringList{"Save"});
    QCOMPARE(menu_picture(), menu_before);
    QFile file(answer);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const testing::SvgSummary svg = testing::summarize_svg(file.readAll());
    QVERIFY2(svg.valid, qPrintable(svg.error));
    QCOMPARE(svg.width, QString::number(window_->plot_view()->width()));
    QCOMPARE(svg.height, QString::number(window_->plot_view()->height()));
    // x^2 and 2 each run through the whole range in one piece.
    QCOMPARE(svg.paths_by_stroke.value(QStringLiteral("#ff0000")), 1);
    QCOMPARE(svg.paths_by_stroke.value(QStringLiteral("#00ff00")), 1);
    // A single circle, the marker of the selected row, in the same yellow as on the screen.
    QCOMPARE(svg.circle_fills, QStringList{QStringLiteral("#ffff00")});
    // x runs from -3 to 3, so a label 10 belongs to the y axis.
    QVERIFY2(svg.texts.contains(QStringLiteral("10")), qPrintable(svg.texts.join(u' ')));
    QVERIFY(sink_.messages.isEmpty());
}

// "Ableitung f1'" draws f1' dashed into the picture shown, the marked row's point stays, and the
// saved SVG has it as a dashed path; turned off, it goes again.
void ActionsTest::derivative_entries_redraw() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString answer = folder.filePath(QStringLiteral("bild.svg"));
    window_->set_save_path_dialog([&] { return answer; });
    search_parabola_and_line();
    if (QTest::currentTestFailed()) return;
    click_row(*window_->result_list(), 0);
    // Baseline: the derivative's colour does not occur until the entry is switched on.
    QCOMPARE(count_pixels(window_->plot_view()->image(), kLightRed), 0);
    record_actions();

    window_->derivative_toggle(0)->trigger();
    QVERIFY(wait_for_work(*window_));
    // A redraw and not a plot, since a plot would empty the list and take the marker with it.
    QCOMPARE(record_actions(), QStringList{"Redraw"});
    const QImage& shown = window_->plot_view()->image();
    QVERIFY(count_pixels(shown, kLightRed) > 0);
    // The toggles are independent: switching on f1' leaves f2' out.
    QCOMPARE(count_pixels(shown, kLightGreen), 0);
    QVERIFY(count_pixels(shown, kYellow) > 0);
    // f1' = 2x: on its line at x = -1 (y = -2 lies below the view), -0.2 and 1.5, within a dash.
    const PixelMapping map = parabola_mapping();
    for (const double x : {-0.2, 1.5}) {
        bool near = false;
        // The line is dashed, so the exact point may fall into a gap; nine columns and nine rows
        // either way reach a neighbouring dash.
        for (int dx = -4; dx <= 4; ++dx) {
            near = near || has_colour_near(shown, map.column(x) + dx, map.row(2 * x), kLightRed, 9);
        }
        QVERIFY2(near, qPrintable(QStringLiteral("no f1' near x = %1").arg(x)));
    }

    window_->plot_view()->save_action()->trigger();
    QFile file(answer);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const testing::SvgSummary svg = testing::summarize_svg(file.readAll());
    QVERIFY2(svg.valid, qPrintable(svg.error));
    // #ff9696 is kLightRed, 150 being 0x96. One entry in the list means that the whole derivative
    // is a single path, with its dashes given as an attribute.
    QCOMPARE(svg.dashes_by_stroke.value(QStringLiteral("#ff9696")), QStringList{"4,4"});

    window_->derivative_toggle(0)->trigger();
    QVERIFY(wait_for_work(*window_));
    QCOMPARE(count_pixels(window_->plot_view()->image(), kLightRed), 0);
    QVERIFY(count_pixels(window_->plot_view()->image(), kYellow) > 0);
}

void ActionsTest::print_picture() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QString output = folder.filePath(QStringLiteral("bild.pdf"));
    bool print = true;
    int asked = 0;
    // Takes the place of the print dialog: it sends the output to a PDF file and returns whether
    // to go on. The locals are captured by reference, so changing print or output affects the next
    // call.
    window_->set_print_dialog([&](QPrinter& printer) {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(output);
        return print;
    });
    enter_parabola_and_line(*window_);
    click(*window_, WidgetId::PlotButton);
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    record_actions();

    QTest::keyClick(window_.get(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(asked, 1);
    QCOMPARE(record_actions(), QStringList{"Print"});
    QFile file(output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    QVERIFY(pdf.startsWith("%PDF-"));
    // The lookahead keeps /Type /Pages, the node of the page tree, from being counted as a page.
    static const QRegularExpression page(QStringLiteral(R"(/Type\s*/Page(?![A-Za-z]))"));
    QCOMPARE(QString::fromLatin1(pdf).count(page), 1);
    // Drawn, not pasted as a bitmap: no image, and the labels in a font.
    QVERIFY(!QString::fromLatin1(pdf).contains(
        QRegularExpression(QStringLiteral(R"(/Subtype\s*/Image)"))));
    QVERIFY(pdf.contains("/Font"));

    // Cancelled: nothing printed.
    file.close();
    // The first output has to go, or the later check that no file exists would fail on it.
    QVERIFY(file.remove());
    print = false;
    window_->plot_view()->print_action()->trigger();
    QCOMPARE(asked, 2);
    QVERIFY(!QFile::exists(output));
    QVERIFY(sink_.messages.isEmpty());

    print = true;
    output = folder.filePath(QStringLiteral("no/such/folder/bild.pdf"));
    window_->plot_view()->print_action()->trigger();
    // The messages were empty until here, so the failed print accounts for this one box.
    QCOMPARE(sink_.messages, QStringList{"Achtung!|Bild kann nicht gedruckt werden"});
}

// Supplies main with the application object. The generated moc file is included after it because
// the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(ActionsTest)
#include "actions_test.moc"
