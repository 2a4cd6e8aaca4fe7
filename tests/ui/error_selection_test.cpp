// Errors shown where they are: after a "falsch definiert" box, the input holding the faulty
// function has the focus and its faulty token selected.
#include "ui/error_selection.h"

#include <QGuiApplication>
#include <QtTest>

#include "functions/engine_state.h"
#include "window_fixture.h"

using namespace schnittpunkt;
using namespace schnittpunkt::test;

class ErrorSelectionTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void faulty_token_data();
    // Shares its name with the function it tests, which is why the call in its body is qualified
    // with the namespace.
    void faulty_token();
    void after_the_box_data();
    void after_the_box();

  private:
    RecordingSink sink_;
    std::unique_ptr<MainWindow> window_;
};

void ErrorSelectionTest::initTestCase() {
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

// Gives each table row a fresh engine, an empty message record and an active window. Without
// activation, QApplication::focusWidget() could be null in after_the_box.
void ErrorSelectionTest::init() {
    reset_engine();
    sink_ = RecordingSink();
    window_ = open_window(sink_);
    QVERIFY(window_ != nullptr);
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void ErrorSelectionTest::cleanup() {
    window_.reset();
}

void ErrorSelectionTest::faulty_token_data() {
    // The function with the selection in brackets; no brackets: nothing selected.
    QTest::addColumn<QString>("marked");
    // A square root of a negative number at 0 is a gap, not a fault: nothing is selected.
    for (const char* marked :
         {"[wurzel](x-1)", "[WURZEL](X-1)", "2*[foo]+x", "[foo](x)", "[sin](x,2)", "sin[(]x",
          "[wurzel](x-1",  "x[)]",          "(x)[)]+1",  "x[,]1",    "2[x]",       "x+[#]",
          "x[²]",          "x+[😀]",         "[😀]x",      "x[+]",     "1/x",        "sqrt(x)",
          "sqrt(x-1)",     "SQRT(X-1)",     "sqrt(x-1",  "x"}) {
        // The rows hold characters beyond ASCII, so they are decoded as UTF-8 rather than byte by
        // byte.
        QTest::newRow(marked) << QString::fromUtf8(marked);
    }
}

// Takes the expected token from the brackets: "2*[foo]+x" becomes the function "2*foo+x" with a
// token at 2, of length 6 - 2 - 1 = 3. Lengths count UTF-16 units, so the emoji in "x+[😀]" is a
// token of length 2 and must be selected whole.
void ErrorSelectionTest::faulty_token() {
    QFETCH(QString, marked);
    QString function = marked;
    // Removes every square bracket, so a row cannot test a function that itself contains one.
    function.remove(u'[').remove(u']');
    const auto token = schnittpunkt::faulty_token(function);
    const qsizetype open = marked.indexOf(u'[');
    if (open < 0) {
        QVERIFY(!token);
        return;
    }
    QVERIFY(token);
    QCOMPARE(function.mid(token->start, token->length),
             marked.mid(open + 1, marked.indexOf(u']') - open - 1));
    // Equal text is not enough: in "(x))+1" both closing brackets read the same, but only the one
    // at 3 is at fault. Nothing is removed before the opening mark, so its index is also the
    // token's start in the function.
    QCOMPARE(token->start, open);
}

void ErrorSelectionTest::after_the_box_data() {
    QTest::addColumn<QString>("f1");
    QTest::addColumn<QString>("f2");
    QTest::addColumn<bool>("search");
    // Stored as an int and cast back in the test, so the column needs no meta type for WidgetId.
    QTest::addColumn<int>("focused");  // WidgetId
    QTest::addColumn<QString>("selected");
    const int f1 = static_cast<int>(WidgetId::F1Input);
    const int f2 = static_cast<int>(WidgetId::F2Input);
    QTest::newRow("plot, f1") << "wurzel(x-1)"
                              << "2" << false << f1 << "wurzel";
    QTest::newRow("plot, f2") << "x^2"
                              << "2*y" << false << f2 << "y";
    // Both functions are faulty here, and the selection must stay with f1, whose box comes first.
    QTest::newRow("plot, both: the first box") << "x+)"
                                               << "foo" << false << f1 << ")";
    QTest::newRow("search, f2 alone rejected") << "x^2"
                                               << "3,5" << true << f2 << ",";
    // For a bracket left open, the opening one is the token selected.
    QTest::newRow("search, f1 first") << "sin(x"
                                      << "foo" << true << f1 << "(";
}

void ErrorSelectionTest::after_the_box() {
    QFETCH(QString, f1);
    QFETCH(QString, f2);
    QFETCH(bool, search);
    QFETCH(int, focused);
    QFETCH(QString, selected);
    // Fills every input with valid values first, so the functions typed next are the only possible
    // fault.
    enter_parabola_and_line(*window_);
    type_into(*window_, WidgetId::F1Input, f1);
    type_into(*window_, WidgetId::F2Input, f2);
    // Moves the focus away from the inputs, so that finding it in one afterwards is the work of
    // the error handling and not left over from typing.
    window_->button(WidgetId::PlotButton)->setFocus();
    click(*window_, search ? WidgetId::IntersectButton : WidgetId::PlotButton);
    // Only "not empty", since a row with two faulty functions may bring more than one box.
    QVERIFY(!sink_.messages.isEmpty());
    InputField* input = window_->input(static_cast<WidgetId>(focused));
    QCOMPARE(QApplication::focusWidget(), input);
    // The exact token: a focus change that selected the input's whole text would fail here.
    QCOMPARE(input->selectedText(), selected);
}

// Creates the QApplication that the widgets and the focus need, then runs the test slots.
QTEST_MAIN(ErrorSelectionTest)
#include "error_selection_test.moc"
