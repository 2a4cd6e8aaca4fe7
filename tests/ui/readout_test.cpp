// The coordinate readout: the texts for a pointer position, and the box over the picture that
// shows them while the pointer is over the plot.
#include <QGuiApplication>
#include <QMouseEvent>
#include <QtTest>
#include <clocale>

#include "functions/engine_state.h"
#include "ui/coordinate_readout.h"
#include "window_fixture.h"

using namespace schnittpunkt;
using namespace schnittpunkt::test;

class ReadoutTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void texts_at_a_point_data();
    void texts_at_a_point();
    void shown_over_the_picture_while_the_pointer_is_there();
    void follows_a_zoom_under_the_resting_pointer();
    void follows_an_edit_of_a_function();

  private:
    void move_to(QPointF at);
    // Looked up by type on each call, so it belongs to the window of the current test; findChild
    // gives null if there is no such child.
    CoordinateReadout* readout() const { return window_->findChild<CoordinateReadout*>(); }

    RecordingSink sink_;
    std::unique_ptr<MainWindow> window_;
};

void ReadoutTest::initTestCase() {
    QGuiApplication::setQuitOnLastWindowClosed(false);
    if (qEnvironmentVariableIsSet("SCHNITTPUNKT_EXPECT_COMMA_LOCALE")) {
        QCOMPARE(std::localeconv()->decimal_point, ",");
    }
}

// Does not wait for the window to become active: the pointer events here are sent straight to the
// view.
void ReadoutTest::init() {
    reset_engine();
    sink_ = RecordingSink();
    window_ = open_window(sink_);
    QVERIFY(window_ != nullptr);
}

void ReadoutTest::cleanup() {
    window_.reset();
}

// No button is held, so this is hovering. The event is made by hand and leaves the real cursor
// where it is, which matters for what underMouse() reports.
void ReadoutTest::move_to(QPointF at) {
    QWidget* view = window_->plot_view();
    QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(view, &move);
}

// X grows from the left edge and Y falls from the top. In the first row, column 100 of 400 gives
// -10 + 20 / 4 = -5, and row 50 of 200 gives 10 - 20 / 4 = 5; then x^2 = 25 and 2*x = -10.
void ReadoutTest::texts_at_a_point_data() {
    QTest::addColumn<QStringList>("range");
    QTest::addColumn<QString>("f1");
    QTest::addColumn<QString>("f2");
    QTest::addColumn<QPointF>("at");         // on a 400 x 200 view
    QTest::addColumn<QStringList>("texts");  // x, y, f1(x), f2(x); empty: no readout
    const QStringList square{"-10", "10", "-10", "10"};
    QTest::newRow("values") << square << "x^2"
                            << "2*x" << QPointF(100, 50) << QStringList{"-5", "5", "25", "-10"};
    // A row is 20 / 200 = 0.1 high, a thousandth of it is 0.0001, and so PI comes out with four
    // decimals.
    QTest::newRow("within a thousandth of a pixel")
        << square << "x/3"
        << "PI" << QPointF(20, 0) << QStringList{"-9", "10", "-3", "3.1416"};
    QTest::newRow("no value, wrongly written, not given")
        << square << "sqrt(x)"
        << "foo" << QPointF(100, 100) << QStringList{"-5", "0", "kein Wert", "kein Wert"};
    QTest::newRow("f2 only") << square << ""
                             << "1/x" << QPointF(200, 150)
                             << QStringList{"0", "-5", "kein Wert", "kein Wert"};
    // Typed with a comma, shown with a point. Column 400 and row 200 are the far edges of the
    // view, so the upper X bound and the lower Y bound appear exactly.
    QTest::newRow("decimal comma in the range")
        << QStringList{"0", "0,5", "-1", "1"} << "x"
        << "" << QPointF(400, 200) << QStringList{"0.5", "-1", "0.5", "kein Wert"};
    // Column 300 of 400 gives -1e-12 + 0.75 * 2e-12 = 5e-13. The digits follow the size of a
    // pixel; with a fixed number of decimals this would read as 0.
    QTest::newRow("a tiny range keeps its digits")
        << QStringList{"-1e-12", "1e-12", "-1e-12", "1e-12"} << "x"
        << "" << QPointF(300, 50) << QStringList{"5e-13", "5e-13", "5e-13", "kein Wert"};
    // Column 301 gives -1e307 + 301 / 400 * 2e307 = 5.05e306.
    QTest::newRow("a huge range stays short")
        << QStringList{"-1e307", "1e307", "-1e307", "1e307"} << "x"
        << "" << QPointF(301, 50) << QStringList{"5.05e+306", "5e+306", "5.05e+306", "kein Wert"};
    // An overflow is a result with its own text and must not be reported as a missing value.
    QTest::newRow("an overflow keeps its text")
        << square << "1e300*1e300"
        << "" << QPointF(0, 0) << QStringList{"-10", "10", "1.#INF", "kein Wert"};
    QTest::newRow("reversed range: none") << QStringList{"5", "1", "-1", "1"} << "x"
                                          << "" << QPointF(0, 0) << QStringList{};
    QTest::newRow("no range: none") << QStringList{"", "", "", ""} << "x"
                                    << "" << QPointF(0, 0) << QStringList{};
}

void ReadoutTest::texts_at_a_point() {
    QFETCH(QStringList, range);
    QFETCH(QString, f1);
    QFETCH(QString, f2);
    QFETCH(QPointF, at);
    QFETCH(QStringList, texts);
    const RangeTexts range_texts{.x_min = to_engine_text(range[0]),
                                 .x_max = to_engine_text(range[1]),
                                 .y_min = to_engine_text(range[2]),
                                 .y_max = to_engine_text(range[3])};
    ReadoutFunctions functions;
    functions.set_texts(to_engine_text(f1), to_engine_text(f2));
    const auto shown = readout_texts(functions, range_texts, at.x(), at.y(), 400, 200);
    // An empty list in the table means that no readout may come back at all; the return keeps the
    // code below from reading an empty result.
    if (texts.isEmpty()) {
        QVERIFY(!shown);
        return;
    }
    QVERIFY(shown);
    QCOMPARE((QStringList{from_engine_text(shown->x), from_engine_text(shown->y),
                          from_engine_text(shown->f1), from_engine_text(shown->f2)}),
             texts);
}

void ReadoutTest::shown_over_the_picture_while_the_pointer_is_there() {
    enter_parabola_and_line(*window_);
    click(*window_, WidgetId::PlotButton);
    // A deep copy, so that drawing into the view's image could not change the picture it is
    // compared with.
    const QImage before = window_->plot_view()->image().copy();
    QVERIFY(readout()->text().isEmpty());

    // Column 275 of 550 is the middle of -3..3. The Y value is left open in the check below; only
    // the start and the end of the text are compared.
    move_to(QPointF(275, 100));  // x = 0
    QVERIFY(readout()->text().startsWith(QStringLiteral("x = 0   y = ")));
    QVERIFY(readout()->text().endsWith(QStringLiteral("\nf1(x) = 0   f2(x) = 2")));
    QCOMPARE(readout()->parentWidget(), window_->plot_view());
    QCOMPARE(readout()->pos(), QPoint(4, 4));
    // Drawn over the picture, not into it.
    QCOMPARE(window_->plot_view()->image(), before);

    // Out of the pointer's way in the other corner.
    move_to(QPointF(10, 10));
    // right() is the last column inside the box. In a view 550 wide that is 545, which leaves the
    // same margin of 4 columns as on the left.
    QCOMPARE(readout()->geometry().right(), window_->plot_view()->width() - 5);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(window_->plot_view(), &leave);
    QVERIFY(readout()->text().isEmpty());
}

void ReadoutTest::follows_a_zoom_under_the_resting_pointer() {
    enter_parabola_and_line(*window_);
    move_to(QPointF(0, 0));
    QVERIFY(readout()->text().startsWith(QStringLiteral("x = -3   y = 10\n")));
    // The range changes while the pointer rests: the values follow at the action's end.
    QCursor::setPos(window_->plot_view()->mapToGlobal(QPoint(0, 0)));
    type_into(*window_, WidgetId::XMinInput, QStringLiteral("-4"));
    QTRY_VERIFY(window_->plot_view()->underMouse());
    // The same text once more: the first entry may have ended before Qt noticed the cursor, this
    // one ends with the view surely under it.
    type_into(*window_, WidgetId::XMinInput, QStringLiteral("-4"));
    QVERIFY(readout()->text().startsWith(QStringLiteral("x = -4   y = 10\n")));
}

// The readout holds the functions it compiled: an edit between two moves, also at the end of a
// text too long to be laid out whole, must reach it.
void ReadoutTest::follows_an_edit_of_a_function() {
    enter_parabola_and_line(*window_);
    move_to(QPointF(275, 100));  // x = 0
    QVERIFY(readout()->text().endsWith(QStringLiteral("\nf1(x) = 0   f2(x) = 2")));
    type_into(*window_, WidgetId::F1Input, QStringLiteral("x+1"));
    move_to(QPointF(275, 100));
    QVERIFY(readout()->text().endsWith(QStringLiteral("\nf1(x) = 1   f2(x) = 2")));

    InputField* f2 = window_->input(WidgetId::F2Input);
    // 40001 characters whose value is 5 at any x, since each term before the last is zero.
    f2->setText(QStringLiteral("0*x+").repeated(10000) + QStringLiteral("5"));
    QVERIFY(f2->windowed());
    move_to(QPointF(275, 100));
    QVERIFY(readout()->text().endsWith(QStringLiteral("f2(x) = 5")));
    // Appends one digit at the very end, so the last term turns from 5 into 57. A readout that
    // kept its compiled function, or missed the end of the text, would still show 5.
    QTest::keyClick(f2, Qt::Key_End);
    QTest::keyClick(f2, Qt::Key_7);
    move_to(QPointF(275, 100));
    QVERIFY(readout()->text().endsWith(QStringLiteral("f2(x) = 57")));
}

QTEST_MAIN(ReadoutTest)
#include "readout_test.moc"
