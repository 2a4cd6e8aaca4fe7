// "Analyse > Extrem- und Wendepunkte" and "Tangente im markierten Punkt": the list of points with
// its three columns, following the view, the marked point, and the tangent's box and messages.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>
#include <clocale>

#include "functions/engine_state.h"
#include "ui/tangent_dialog.h"
#include "window_fixture.h"

using namespace schnittpunkt;
using namespace schnittpunkt::test;

namespace {

using Rows = QList<QStringList>;  // x, y, Art

// The text must match exactly, mnemonic ampersand included, and the search goes one level deep:
// each action in the menu bar has to carry a menu. The result is null when nothing matches, so a
// renamed entry shows up here first.
QAction* menu_entry(MainWindow& window, const QString& text) {
    for (QAction* menu : window.menu_bar()->actions()) {
        for (QAction* entry : menu->menu()->actions()) {
            if (entry->text() == text) return entry;
        }
    }
    return nullptr;
}

// The note rows sit at the end of the list and are left out, so a comparison sees nothing but
// points. Each remaining cell must hold an item, since its text is read without a check.
Rows rows_of(const ResultListView& list) {
    Rows rows;
    for (int row = 0; row < list.rowCount() - list.note_rows(); ++row) {
        QStringList cells;
        for (int column = 0; column < list.columnCount(); ++column) {
            cells << list.item(row, column)->text();
        }
        rows << cells;
    }
    return rows;
}

QStringList headers_of(const ResultListView& list) {
    QStringList headers;
    for (int column = 0; column < list.columnCount(); ++column) {
        headers << list.horizontalHeaderItem(column)->text();
    }
    return headers;
}

// Runs act on the tangent's box once it is open (it is modal: its own event loop).
void when_box_opens(const std::function<void(TangentDialog&)>& act) {
    // Triggering the entry blocks for as long as the modal box is open, so the timer has to be
    // running beforehand. It has no parent and polls every 10 ms until the active modal widget is
    // a TangentDialog, then disposes of itself.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* box = qobject_cast<TangentDialog*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        // Stopped before act runs, because act may spin the event loop itself and a second tick
        // would call it again. The timer is inside its own signal here, hence deleteLater and not
        // delete.
        timer->stop();
        timer->deleteLater();
        act(*box);
    });
    timer->start(10);
}

}  // namespace

// Qt Test runs init and cleanup around each test function and each data row, so every case gets a
// new window and an empty sink. A slot ending in _data fills the table for the slot of the same
// name without that suffix.
class AnalysisTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void points_are_listed_by_function_then_x_data();
    void points_are_listed_by_function_then_x();
    void the_list_says_what_it_holds();
    void a_wrongly_written_function_lists_nothing();
    void a_marked_point_gets_the_dot_and_the_tangent_entry();
    void the_list_follows_the_view();
    void esc_ends_a_long_analysis_and_leaves_the_list();
    void tangent_box_data();
    void tangent_box();
    void tangent_into_f2_plots_it();
    void a_vertical_tangent_is_a_message();

  private:
    void enter(const QString& f1, const QString& f2, const QString& x_min, const QString& x_max);
    void analyse();

    // Declared before the window so that it is destroyed after it. init assigns a new value to
    // this same object and then hands it to open_window, and the tests later read the reported
    // messages from it.
    RecordingSink sink_;
    std::unique_ptr<MainWindow> window_;
    ActionLog actions_;
};

void AnalysisTest::initTestCase() {
    // Windows come and go with each test while the application lives on, so closing the last one
    // must not make it quit.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // With the variable set, the run insists that the C locale really writes a decimal comma. The
    // expected texts further down keep their points, so such a run also shows that input and
    // output don't follow the locale.
    if (qEnvironmentVariableIsSet("SCHNITTPUNKT_EXPECT_COMMA_LOCALE")) {
        QCOMPARE(std::localeconv()->decimal_point, ",");
    }
}

void AnalysisTest::init() {
    reset_engine();
    sink_ = RecordingSink();
    window_ = open_window(sink_);
    // A failure in init makes Qt Test skip the test function, so the tests can dereference the
    // window unchecked.
    QVERIFY(window_ != nullptr);
    actions_.follow(*window_);
}

void AnalysisTest::cleanup() {
    window_.reset();
}

// Only the functions and the x range vary between tests; y is always -10 to 10. Editing a function
// clears the result list, so this comes before the analysis or search whose rows are wanted.
void AnalysisTest::enter(const QString& f1, const QString& f2, const QString& x_min,
                         const QString& x_max) {
    type_into(*window_, WidgetId::F1Input, f1);
    type_into(*window_, WidgetId::F2Input, f2);
    type_into(*window_, WidgetId::XMinInput, x_min);
    type_into(*window_, WidgetId::XMaxInput, x_max);
    type_into(*window_, WidgetId::YMinInput, QStringLiteral("-10"));
    type_into(*window_, WidgetId::YMaxInput, QStringLiteral("10"));
}

void AnalysisTest::analyse() {
    QAction* entry = menu_entry(*window_, QStringLiteral("&Extrem- und Wendepunkte"));
    QVERIFY(entry != nullptr);
    entry->trigger();
    // The analysis goes on after trigger returns, so the list is not read until the work is done.
    // A failed check here leaves only this helper: the failure is recorded, but the calling test
    // continues.
    QVERIFY(wait_for_work(*window_));
}

void AnalysisTest::points_are_listed_by_function_then_x_data() {
    QTest::addColumn<QString>("f1");
    QTest::addColumn<QString>("f2");
    QTest::addColumn<Rows>("rows");
    // The slope 3x^2-3 is zero at -1 and 1, and the second derivative 6x changes sign at 0. The
    // heights follow from the function: -1+3 = 2 and 1-3 = -2.
    const Rows cubic = {{"-1.0000000000", "2.0000000000", "Hochpunkt f1"},
                        {"0.0000000000", "0.0000000000", "Wendepunkt f1"},
                        {"1.0000000000", "-2.0000000000", "Tiefpunkt f1"}};
    QTest::newRow("x^3-3*x") << "x^3-3*x"
                             << "" << cubic;
    // The second derivative changes sign at 0 and the slope is zero there too, which makes it a
    // Sattelpunkt and not a Wendepunkt. An empty f1 adds no rows and raises no message.
    QTest::newRow("f2 alone") << ""
                              << "x^3" << Rows{{"0.0000000000", "0.0000000000", "Sattelpunkt f2"}};
    // The bell's second derivative is zero where 4x^2 = 2, at x = 0.7071067812 on either side,
    // with height exp(-0.5) = 0.6065306597. x starts again at -1 for f2, so the function is the
    // first sort key.
    QTest::newRow("f1's points, then f2's")
        << "exp(-x^2)"
        << "x^3-3*x"
        << Rows{{"-0.7071067812", "0.6065306597", "Wendepunkt f1"},
                {"0.0000000000", "1.0000000000", "Hochpunkt f1"},
                {"0.7071067812", "0.6065306597", "Wendepunkt f1"},
                {"-1.0000000000", "2.0000000000", "Hochpunkt f2"},
                {"0.0000000000", "0.0000000000", "Wendepunkt f2"},
                {"1.0000000000", "-2.0000000000", "Tiefpunkt f2"}};
    // The curvature changes sign at -1 and 1, but the slope jumps there, so each is listed once,
    // as a Tiefpunkt.
    QTest::newRow("a kink, no Wendepunkt")
        << "abs(x^2-1)"
        << ""
        << Rows{{"-1.0000000000", "0.0000000000", "Tiefpunkt f1"},
                {"0.0000000000", "1.0000000000", "Hochpunkt f1"},
                {"1.0000000000", "0.0000000000", "Tiefpunkt f1"}};
    // The flat steps of floor(x) are no extrema, and the sign change in the curvature of 1/x falls
    // on its pole, where there is no point to list. An empty result is not an error: no message is
    // expected.
    QTest::newRow("nothing") << "floor(x)"
                             << "1/x" << Rows{};
}

void AnalysisTest::points_are_listed_by_function_then_x() {
    QFETCH(QString, f1);
    QFETCH(QString, f2);
    QFETCH(Rows, rows);
    enter(f1, f2, QStringLiteral("-10"), QStringLiteral("10"));
    analyse();
    const ResultListView& list = *window_->result_list();
    QCOMPARE(headers_of(list), (QStringList{"x", "y", "Art"}));
    QCOMPARE(rows_of(list), rows);
    QCOMPARE(list.note_rows(), 0);
    QVERIFY(sink_.messages.isEmpty());
}

// The search's list keeps its two columns; the description names either list.
void AnalysisTest::the_list_says_what_it_holds() {
    enter(QStringLiteral("x^3-3*x"), QString(), QStringLiteral("-10"), QStringLiteral("10"));
    ResultListView& list = *window_->result_list();
    analyse();
    QCOMPARE(list.accessibleDescription(), QStringLiteral("Extrem- und Wendepunkte"));
    // At the window's smallest size the texts stay whole; the list scrolls sideways instead.
    for (int column = 0; column < 3; ++column) {
        QVERIFY(list.columnWidth(column) >
                list.fontMetrics().horizontalAdvance(list.item(0, column)->text()));
    }
    list.copy_rows();
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("-1.0000000000\t2.0000000000\tHochpunkt f1\n"
                            "0.0000000000\t0.0000000000\tWendepunkt f1\n"
                            "1.0000000000\t-2.0000000000\tTiefpunkt f1\n"));
    // The same function now goes through the search. With f2 empty its zeros are listed: -1.732, 0
    // and 1.732, which again makes three rows but under two headers.
    click(*window_, WidgetId::IntersectButton);
    QCOMPARE(list.accessibleDescription(), QStringLiteral("Schnittpunkte/Nullstellen"));
    QCOMPARE(headers_of(list), (QStringList{"Schnittpunkt x", "Schnittpunkt y"}));
    QCOMPARE(list.rowCount(), 3);
    // The budget's note is the last row, over all three columns, greyed and never selected.
    enter(QStringLiteral("sin(1/x)"), QString(), QStringLiteral("-1"), QStringLiteral("1"));
    analyse();
    // sin(1/x) has endlessly many extrema towards 0, so the list is bound to be cut short, yet the
    // points found up to then are kept.
    QVERIFY(list.rowCount() > 100);
    QVERIFY(list.note_rows() > 0);
    const int last = list.rowCount() - 1;
    QVERIFY(list.item(last, 0)->text().startsWith(QStringLiteral("Liste unvollst\u00e4ndig")));
    QCOMPARE(list.columnSpan(last, 0), 3);
    QCOMPARE(list.item(last, 0)->flags(), Qt::NoItemFlags);
}

void AnalysisTest::a_wrongly_written_function_lists_nothing() {
    enter(QStringLiteral("x^2"), QStringLiteral("sin(x"), QStringLiteral("-10"),
          QStringLiteral("10"));
    analyse();
    // f1 is valid and would have a Tiefpunkt at 0, but one unreadable function is enough to leave
    // the whole list empty.
    QCOMPARE(window_->result_list()->rowCount(), 0);
    QCOMPARE(sink_.messages, QStringList{"Achtung!!!|eine der Funktionen ist falsch definiert"});
    sink_.messages.clear();
    // Equal limits make an empty range, which is refused even though the function is correct.
    enter(QStringLiteral("x^2"), QString(), QStringLiteral("1"), QStringLiteral("1"));
    analyse();
    QCOMPARE(sink_.messages, QStringList{"Achtung!!!|Bereich falsch definiert"});
}

void AnalysisTest::a_marked_point_gets_the_dot_and_the_tangent_entry() {
    enter(QStringLiteral("x^3-3*x"), QString(), QStringLiteral("-10"), QStringLiteral("10"));
    click(*window_, WidgetId::PlotButton);
    QAction* tangent = menu_entry(*window_, QStringLiteral("&Tangente im markierten Punkt"));
    QVERIFY(tangent != nullptr);
    analyse();
    QVERIFY(!tangent->isEnabled());
    const QImage& shown = window_->plot_view()->image();
    // No yellow may be in the plot before a row is marked; otherwise the count after the click
    // would not prove that the dot was drawn.
    QCOMPARE(count_pixels(shown, qRgb(255, 255, 0)), 0);
    click_row(*window_->result_list(), 0);
    QVERIFY(tangent->isEnabled());
    QVERIFY(count_pixels(window_->plot_view()->image(), qRgb(255, 255, 0)) > 0);
    // Analysing again takes the marked row, and its dot, away.
    analyse();
    QCOMPARE(window_->result_list()->selected_row(), -1);
    QVERIFY(!tangent->isEnabled());
    QCOMPARE(count_pixels(window_->plot_view()->image(), qRgb(255, 255, 0)), 0);
}

void AnalysisTest::the_list_follows_the_view() {
    enter(QStringLiteral("x^3-3*x"), QString(), QStringLiteral("-10"), QStringLiteral("10"));
    click(*window_, WidgetId::PlotButton);
    analyse();
    click_row(*window_->result_list(), 2);
    actions_.take();
    // Zoomed in about x = 4 until the view no longer holds the Hochpunkt -1.
    QWidget* view = window_->plot_view();
    // The left edge is 14 units from x = 4. To lose -1 the five notches must shrink the view below
    // 5/14 of its width, and to keep the Wendepunkt at 0 it must stay above 4/14. Another zoom
    // step may need another number of notches.
    const QPointF at(0.7 * view->width(), 0.5 * view->height());
    for (int notch = 0; notch < 5; ++notch) {
        QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &wheel);
    }
    // Five notches have to end in one plot, one analysis and one selection, in that order. They
    // come after a delay, hence the retrying comparison.
    QTRY_COMPARE(actions_.names, (QStringList{"Plot", "Analysis", "Selection"}));
    QVERIFY(wait_for_work(*window_));
    const ResultListView& list = *window_->result_list();
    QVERIFY(window_->input(WidgetId::XMinInput)->text().toDouble() > -1);
    QCOMPARE(rows_of(list), (Rows{{"0.0000000000", "0.0000000000", "Wendepunkt f1"},
                                  {"1.0000000000", "-2.0000000000", "Tiefpunkt f1"}}));
    // The mark belongs to the point, not to the row number: the Tiefpunkt at 1 was row 2 and moves
    // up to row 1 once the Hochpunkt is gone.
    QCOMPARE(list.selected_row(), 1);
    QVERIFY(count_pixels(window_->plot_view()->image(), qRgb(255, 255, 0)) > 0);
}

void AnalysisTest::esc_ends_a_long_analysis_and_leaves_the_list() {
    enter(QStringLiteral("x^3-3*x"), QString(), QStringLiteral("-10"), QStringLiteral("10"));
    analyse();
    // x^2 (one point, where the list holds three) with terms that add nothing but work (seconds
    // of it), put in without the edit that would clear the list.
    QString slow = QStringLiteral("x^2");
    for (int k = 1; slow.size() < 200000; ++k) slow += QStringLiteral("+sin(x*%1)*0").arg(k);
    {
        // The blocker lives only in this inner scope, so the field signals normally again before
        // the analysis starts.
        const QSignalBlocker quiet(window_->input(WidgetId::F1Input));
        window_->input(WidgetId::F1Input)->setText(slow);
    }
    menu_entry(*window_, QStringLiteral("&Extrem- und Wendepunkte"))->trigger();
    QVERIFY(window_->work_running());
    QTest::qWait(200);
    QTest::keyClick(window_.get(), Qt::Key_Escape);
    QVERIFY(wait_for_work(*window_));
    // Three rows mean the old list survived; a finished analysis of the slow function would have
    // left one. Stopping with Esc is also silent.
    QCOMPARE(rows_of(*window_->result_list()).size(), 3);
    QVERIFY(sink_.messages.isEmpty());
}

void AnalysisTest::tangent_box_data() {
    QTest::addColumn<QString>("f1");
    QTest::addColumn<QString>("f2");
    QTest::addColumn<bool>("search");  // the search's rows, else the analysis's
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("equation");
    // The slope 2x is 2 at x = 1, and the line through (1, 1) then needs the constant 1-2 = -1.
    // Row 1 is the second intersection, after -1.
    QTest::newRow("x^2 at its intersection 1 with 1")
        << "x^2"
        << "1" << true << 1 << "Tangente an f1 im Punkt x = 1.0000000000:"
        << "y = 2*x-1";
    QTest::newRow("a zero of f2 alone")
        << ""
        << "x^2-4" << true << 0 << "Tangente an f2 im Punkt x = -2.0000000000:"
        << "y = -4*x-8";
    QTest::newRow("an irrational intersection")
        << "x^2"
        << "2" << true << 1 << "Tangente an f1 im Punkt x = 1.4142135624:"
        << "y = 2.828427125*x-2";
    QTest::newRow("at a Hochpunkt m is 0")
        << "x^3-3*x"
        << "" << false << 0 << "Tangente an f1 im Punkt x = -1.0000000000:"
        << "y = 2";
    // Rows run across both functions: row 0 is the Tiefpunkt of x^2, row 1 the Hochpunkt of f2,
    // row 2 its Wendepunkt. The tangent there passes through the origin, so the constant is
    // dropped from the text.
    QTest::newRow("a Wendepunkt of f2")
        << "x^2"
        << "x^3-3*x" << false << 2 << "Tangente an f2 im Punkt x = 0.0000000000:"
        << "y = -3*x";
}

void AnalysisTest::tangent_box() {
    QFETCH(QString, f1);
    QFETCH(QString, f2);
    QFETCH(bool, search);
    QFETCH(int, row);
    QFETCH(QString, heading);
    QFETCH(QString, equation);
    enter(f1, f2, QStringLiteral("-10"), QStringLiteral("10"));
    if (search) {
        click(*window_, WidgetId::IntersectButton);
    } else {
        analyse();
    }
    click_row(*window_->result_list(), row);
    QString seen_heading, seen_equation;
    // The lambda writes to locals of this function by reference, so the box has to be finished
    // before the function returns. reject is what ends the modal loop and lets trigger come back.
    when_box_opens([&](TangentDialog& box) {
        const QList<QLabel*> labels = box.findChildren<QLabel*>();
        seen_heading = labels.isEmpty() ? QString() : labels.front()->text();
        seen_equation = box.equation();
        QTest::mouseClick(box.copy_button(), Qt::LeftButton);
        box.reject();
    });
    menu_entry(*window_, QStringLiteral("&Tangente im markierten Punkt"))->trigger();
    QVERIFY(wait_for_work(*window_));
    QTRY_VERIFY(!window_->action_running());
    QCOMPARE(seen_heading, heading);
    QCOMPARE(seen_equation, equation);
    QCOMPARE(QGuiApplication::clipboard()->text(), equation);
    QVERIFY(sink_.messages.isEmpty());
    QCOMPARE(window_->input(WidgetId::F2Input)->text(), f2);  // closing changes nothing
}

void AnalysisTest::tangent_into_f2_plots_it() {
    enter(QStringLiteral("x^2"), QStringLiteral("1"), QStringLiteral("-3"), QStringLiteral("3"));
    click(*window_, WidgetId::IntersectButton);
    click_row(*window_->result_list(), 1);
    actions_.take();
    // Keys only: Alt+2 presses "In f2 übernehmen".
    when_box_opens([](TangentDialog& box) {
        // The shortcut reaches the box only when it is the active window, and it must be on screen
        // before it can become active.
        const bool shown = QTest::qWaitForWindowExposed(&box);
        box.activateWindow();
        if (shown && QTest::qWaitForWindowActive(&box)) {
            QTest::keyClick(&box, Qt::Key_2, Qt::AltModifier);
        }
        // A mnemonic presses the button visibly, so the click comes a moment later.
        if (!QTest::qWaitFor([&box] { return !box.isVisible(); })) box.reject();
    });
    menu_entry(*window_, QStringLiteral("&Tangente im markierten Punkt"))->trigger();
    QTRY_COMPARE(actions_.names, (QStringList{"Tangent", "Blank", "Plot"}));
    QVERIFY(wait_for_work(*window_));
    // f2 receives the bare term without the "y = " that the box shows, since the field takes an
    // expression.
    QCOMPARE(window_->input(WidgetId::F2Input)->text(), QStringLiteral("2*x-1"));
    QCOMPARE(window_->result_list()->rowCount(), 0);
    QVERIFY(count_pixels(window_->plot_view()->image(), qRgb(0, 255, 0)) > 0);  // f2 drawn
    QVERIFY(sink_.messages.isEmpty());
}

void AnalysisTest::a_vertical_tangent_is_a_message() {
    enter(QStringLiteral("cbrt(x)"), QString(), QStringLiteral("-10"), QStringLiteral("10"));
    analyse();
    QCOMPARE(rows_of(*window_->result_list()),
             (Rows{{"0.0000000000", "0.0000000000", "Wendepunkt f1"}}));
    click_row(*window_->result_list(), 0);
    // No handler waits for a box here, because the message has to come in its place. The slope of
    // cbrt(x) grows without bound towards 0, although the point itself is a proper Wendepunkt.
    menu_entry(*window_, QStringLiteral("&Tangente im markierten Punkt"))->trigger();
    QVERIFY(wait_for_work(*window_));
    QCOMPARE(sink_.messages,
             QStringList{"Achtung!!!|Die Tangente ist senkrecht bei x = 0.0000000000"});
    // A kink has no tangent at all.
    sink_.messages.clear();
    enter(QStringLiteral("abs(x)"), QString(), QStringLiteral("-10"), QStringLiteral("10"));
    analyse();
    // Row 0 is the Tiefpunkt at 0, where the slope jumps from -1 to 1. It can be marked like any
    // other point; only the tangent is refused.
    click_row(*window_->result_list(), 0);
    menu_entry(*window_, QStringLiteral("&Tangente im markierten Punkt"))->trigger();
    QVERIFY(wait_for_work(*window_));
    QCOMPARE(sink_.messages, QStringList{"Achtung!!!|keine Tangente bei x = 0.0000000000"});
}

QTEST_MAIN(AnalysisTest)
#include "analysis_test.moc"
