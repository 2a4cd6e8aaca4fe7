// The value table's window: its defaults from the main window, the rows as `at` gives them,
// the problems it names, following edits, copying and the CSV file.
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

#include "functions/engine_state.h"
#include "ui/value_table_model.h"
#include "ui/value_table_window.h"
#include "window_fixture.h"

using namespace schnittpunkt;
using namespace schnittpunkt::test;

// Qt Test runs each private slot as a test, with init() and cleanup() around every run, and once
// per row where a slot of the same name ending in _data exists. Helpers therefore stay outside the
// slots section.
class ValueTableTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QGuiApplication::setQuitOnLastWindowClosed(false); }
    void init();
    void cleanup() { window_.reset(); }

    void opens_with_the_x_range_by_tenths();
    void rows_as_at_writes_them();
    void follows_edits();
    void problems_instead_of_rows_data();
    void problems_instead_of_rows();
    void copies_the_selected_rows();
    void saves_csv();
    void a_million_rows();
    void derivative_columns_where_the_graphs_are_shown();

  private:
    // Opens the table on the first call and returns that same window later, so a test decides by
    // its first call whether the table sees an edit happen or opens after it.
    ValueTableWindow* table() { return window_->open_value_table(); }
    QString cell(int row, int column) { return table()->model()->cell(row, column); }

    // The window keeps a pointer to the sink. Members are destroyed in reverse order, so the sink
    // has to be declared before the window.
    RecordingSink sink_;
    std::unique_ptr<MainWindow> window_;
};

// The engine is reset and the sink emptied while no window exists; each test then starts from x^2
// and 2 on -3 to 3.
void ValueTableTest::init() {
    reset_engine();
    sink_ = RecordingSink();
    window_ = open_window(sink_);
    QVERIFY(window_ != nullptr);
    enter_parabola_and_line(*window_);
}

void ValueTableTest::opens_with_the_x_range_by_tenths() {
    QCOMPARE(table()->from_input()->text(), QStringLiteral("-3"));
    QCOMPARE(table()->to_input()->text(), QStringLiteral("3"));
    // A tenth of the range: (3 - -3) / 10 = 0.6. Ten steps with both ends counted make 11 rows,
    // and x, f1 and f2 make 3 columns.
    QCOMPARE(table()->step_input()->text(), QStringLiteral("0.6"));
    QCOMPARE(table()->model()->rowCount(), 11);
    QCOMPARE(table()->model()->columnCount(), 3);
    QCOMPARE(table()->model()->header(1), QStringLiteral("f1(x)"));
    QVERIFY(table()->message().isEmpty());
    QCOMPARE(window_->open_value_table(), table());  // one window, raised again
}

void ValueTableTest::rows_as_at_writes_them() {
    type_into(*window_, WidgetId::F2Input, QStringLiteral("1/x"));
    table()->from_input()->setText(QStringLiteral("0"));
    // A decimal comma is read like a point. From 0 to 0.3 by 0.1 gives 4 rows, the end included
    // although 0.1 has no exact binary form.
    table()->to_input()->setText(QStringLiteral("0,3"));
    table()->step_input()->setText(QStringLiteral("0.1"));
    QCOMPARE(table()->model()->rowCount(), 4);
    const QStringList last{cell(3, 0), cell(3, 1), cell(3, 2)};
    QCOMPARE(last, (QStringList{"0.3", "0.09", "3.3333333333"}));
    // 1/x at x = 0 keeps its row and says so in the cell; it is not a problem of the whole table.
    QCOMPARE(cell(0, 2), QStringLiteral("kein Wert"));
}

void ValueTableTest::follows_edits() {
    // This call opens the table before the edits, so the later values show that an open table is
    // recalculated: at x = -3 the cell goes from 9 to -27.
    QCOMPARE(cell(0, 1), QStringLiteral("9"));
    type_into(*window_, WidgetId::F1Input, QStringLiteral("x^3"));
    QCOMPARE(cell(0, 1), QStringLiteral("-27"));
    type_into(*window_, WidgetId::F2Input, QString());
    QCOMPARE(table()->model()->columnCount(), 2);
}

void ValueTableTest::problems_instead_of_rows_data() {
    QTest::addColumn<QString>("f1");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("message");
    QTest::newRow("step 0") << "x^2"
                            << "0"
                            << "Bereich falsch definiert";
    // A range of 6 by 1e-7 would need about 60 million rows; a_million_rows() shows that 1000000
    // are still accepted.
    QTest::newRow("too many rows") << "x^2"
                                   << "1e-7"
                                   << "Zu viele Zeilen";
    QTest::newRow("wrongly written") << "foo(x)"
                                     << "1"
                                     << "Funktion 1 ist falsch definiert: Unbekannte Funktion: foo";
}

void ValueTableTest::problems_instead_of_rows() {
    QFETCH(QString, f1);
    QFETCH(QString, step);
    QFETCH(QString, message);
    type_into(*window_, WidgetId::F1Input, f1);
    table()->step_input()->setText(step);
    QCOMPARE(table()->message(), message);
    QCOMPARE(table()->model()->rowCount(), 0);
    QVERIFY(sink_.messages.isEmpty());  // no box: the main window stays usable
}

void ValueTableTest::copies_the_selected_rows() {
    table()->view()->selectRow(1);
    // Row 1 is x = -3 + 0.6 = -2.4, with 2.4 squared = 5.76 and the constant 2.
    QCOMPARE(table()->rows_as_text(), QStringLiteral("-2.4\t5.76\t2\n"));
    table()->view()->clearSelection();
    // Without a selection the whole table is copied, each of the 11 rows ending in a newline.
    QCOMPARE(table()->rows_as_text().count(u'\n'), 11);
}

void ValueTableTest::saves_csv() {
    table()->step_input()->setText(QStringLiteral("3"));
    const QString path = QDir::temp().filePath(QStringLiteral("schnittpunkt-table.csv"));
    // A file left by an earlier run would otherwise let the open below succeed without anything
    // having been saved.
    QFile::remove(path);
    // Takes the place of the file dialog, which would wait for a user. The lambda holds `path` by
    // reference, so it may only be called while this test runs.
    table()->set_save_path_dialog([&] { return path; });
    table()->save_csv();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("x,f1(x),f2(x)\r\n-3,9,2\r\n0,0,2\r\n3,9,2\r\n"));
    QFile::remove(path);
}

void ValueTableTest::a_million_rows() {
    table()->from_input()->setText(QStringLiteral("0"));
    table()->to_input()->setText(QStringLiteral("999999"));
    table()->step_input()->setText(QStringLiteral("1"));
    QCOMPARE(table()->model()->rowCount(), 1000000);
    table()->view()->scrollToBottom();
    QCOMPARE(cell(999999, 0), QStringLiteral("999999"));
    // 999999 squared is written with all its digits, without an exponent.
    QCOMPARE(cell(999999, 1), QStringLiteral("999998000001"));
}

// f1'(x) and f2'(x) follow the Ansicht entries, written as `at --derivative` writes them, and
// are copied and saved with the rest.
void ValueTableTest::derivative_columns_where_the_graphs_are_shown() {
    type_into(*window_, WidgetId::F2Input, QStringLiteral("abs(x)"));
    table()->step_input()->setText(QStringLiteral("1,5"));
    // The toggles count from 0, so 1 is f2. Its slope stands in column 3 while it is alone and
    // moves to column 4 once f1' is shown too.
    window_->derivative_toggle(1)->trigger();
    QCOMPARE(table()->model()->columnCount(), 4);
    QCOMPARE(table()->model()->header(3), QStringLiteral("f2'(x)"));
    window_->derivative_toggle(0)->trigger();
    QCOMPARE(table()->model()->columnCount(), 5);
    QCOMPARE(table()->model()->header(3), QStringLiteral("f1'(x)"));
    QCOMPARE(table()->model()->header(4), QStringLiteral("f2'(x)"));
    // With step 1.5 the rows are -3, -1.5, 0, 1.5 and 3, so row 2 is x = 0. There x^2 has slope 0,
    // while abs(x) has a corner and thus no slope.
    const QStringList middle{cell(2, 0), cell(2, 1), cell(2, 2), cell(2, 3), cell(2, 4)};
    QCOMPARE(middle, (QStringList{"0", "0", "0", "0", "kein Wert"}));
    QCOMPARE(cell(0, 3), QStringLiteral("-6"));
    QCOMPARE(cell(0, 4), QStringLiteral("-1"));
    table()->view()->selectRow(3);
    QCOMPARE(table()->rows_as_text(), QStringLiteral("1.5\t2.25\t1.5\t3\t1\n"));
    QVERIFY(table()->rows_as_csv().startsWith("x,f1(x),f2(x),f1'(x),f2'(x)\r\n-3,9,3,-6,-1\r\n"));

    window_->derivative_toggle(1)->trigger();
    QCOMPARE(table()->model()->columnCount(), 4);
    QCOMPARE(table()->model()->header(3), QStringLiteral("f1'(x)"));
    // A wrongly written function has no column, of values or slopes.
    type_into(*window_, WidgetId::F1Input, QStringLiteral("foo(x)"));
    // Only the x column is left: the column of abs(x) goes as well, although f2 itself is still
    // well written.
    QCOMPARE(table()->model()->rowCount(), 0);
    QCOMPARE(table()->model()->columnCount(), 1);
}

QTEST_MAIN(ValueTableTest)
#include "value_table_test.moc"
