// The window as the user meets it: widgets, layout, size bounds, edits, focus and quitting.
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QtTest>
#include <clocale>
#include <cstdlib>

#include "functions/engine_state.h"
#include "window_fixture.h"

using namespace schnittpunkt;
using namespace schnittpunkt::test;

// Needed for WidgetId as a column type in the data slots below. The macro has to stand outside
// every namespace, and before the first use of the type.
Q_DECLARE_METATYPE(schnittpunkt::WidgetId)

class WindowTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls this once, but init() and cleanup() around every test and every data row, so
    // no row sees the window of another.
    void initTestCase();
    void init();
    void cleanup();

    void startup_state();
    void menus_and_their_entries();
    void menu_entries_run_the_actions();
    void widgets_as_created_data();
    void widgets_as_created();
    void layout_at_minimum_size_data();
    void layout_at_minimum_size();
    void layout_invariants_data();
    void layout_invariants();
    void size_bounds();
    void edits_clear_list_and_blank_data();
    void edits_clear_list_and_blank();
    void focus_changes_do_nothing();
    void tab_order();
    void quit_button_and_close_box_end_the_window_data();
    void quit_button_and_close_box_end_the_window();

  private:
    // Kept out of the slots so that it does not run as a test of its own. A failed check in it
    // returns only from the helper, which is why callers ask currentTestFailed() afterwards.
    void fill_list_and_picture();
    // The height depends on style and font, so the tests read it from the window and calculate
    // with it instead of fixing a number.
    int status_height() const { return window_->status_bar()->height(); }
    // The form of the window (widgets and status bar) starts below the menu bar.
    int menu_height() const { return window_->form()->y(); }
    // Geometry is relative to the parent widget, so these rectangles do not contain the height of
    // the menu bar.
    QRect rect_of(WidgetId id) const { return window_->widget(id)->geometry(); }

    // The window keeps a pointer to this sink, so the sink is declared first and destroyed last.
    RecordingSink sink_;
    std::unique_ptr<MainWindow> window_;
};

void WindowTest::initTestCase() {
    // Windows close in these tests without ending the test program.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // A German locale must not change how the window reads or writes numbers.
    if (qEnvironmentVariableIsSet("SCHNITTPUNKT_EXPECT_COMMA_LOCALE")) {
        // Whoever sets the variable promises a locale with a decimal comma. Without this check a
        // run where that locale did not take hold would pass without having tested anything.
        QCOMPARE(std::localeconv()->decimal_point, ",");
    }
}

// A fresh engine, sink and window for each run. When the QVERIFY fails, Qt Test skips the test
// itself, so the tests may use window_ without checking it.
void WindowTest::init() {
    reset_engine();
    sink_ = RecordingSink();
    window_ = open_window(sink_);
    QVERIFY(window_ != nullptr);
}

// Ends the window here, before the next init() replaces the contents of the sink it points to.
void WindowTest::cleanup() {
    window_.reset();
}

void WindowTest::fill_list_and_picture() {
    enter_parabola_and_line(*window_);
    click(*window_, WidgetId::IntersectButton);
    // x^2 = 2 has the solutions -1.414 and 1.414, both inside -3 to 3.
    QCOMPARE(window_->result_list()->rowCount(), 2);
    click(*window_, WidgetId::PlotButton);  // clears the list, so search again
    click(*window_, WidgetId::IntersectButton);
    QCOMPARE(window_->result_list()->rowCount(), 2);
    const QImage& shown = window_->plot_view()->image();
    // rgb(50, 50, 50) is the colour of the blank picture; fewer such pixels than the picture has
    // means that something was drawn.
    QVERIFY(count_pixels(shown, qRgb(50, 50, 50)) < shown.width() * shown.height());
}

void WindowTest::startup_state() {
    QCOMPARE(window_->windowTitle(), QStringLiteral("Schnittpunkt"));
    // The 515 belong to the form alone; the menu bar comes on top of them, so the window is taller
    // by its height.
    QCOMPARE(window_->size(), QSize(560, 515 + menu_height()));
    QVERIFY(menu_height() > 0);
    QCOMPARE(window_->form()->geometry(), QRect(0, menu_height(), 560, 515));
    // At 413, 305 where the framed window fits the work area, otherwise moved into it.
    const QRect work = window_->screen()->availableGeometry();
    // Uses the size with the frame, since title bar and borders must fit the work area too. Where
    // they do not, only the weaker check that the frame lies inside it applies.
    const QRect usual(QPoint(413, 305), window_->frameGeometry().size());
    QVERIFY(work.contains(window_->frameGeometry()));
    if (work.contains(usual)) QCOMPARE(window_->pos(), QPoint(413, 305));
    const Qt::WindowFlags flags = window_->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

    const QStatusBar* status = window_->status_bar();
    // In coordinates of the form, whose lower edge is at 515, not in those of the window.
    QCOMPARE(status->geometry(), QRect(0, 515 - status->height(), 560, status->height()));
    const QList<QLabel*> fields = status->findChildren<QLabel*>();
    QCOMPARE(fields.size(), 1);
    QCOMPARE(fields.first()->text(), QStringLiteral("Programm erfolgreich gestartet."));
    QCOMPARE(fields.first()->width(), 550);

    QCOMPARE(window_->result_list()->rowCount(), 0);
    const QImage& shown = window_->plot_view()->image();
    QCOMPARE(shown.size(), window_->plot_view()->size());
    QCOMPARE(window_->plot_image().size(), window_->plot_view()->size());
    // Every pixel has the blank colour, so nothing is drawn before the first input.
    QCOMPARE(count_pixels(shown, qRgb(50, 50, 50)), shown.width() * shown.height());
    QVERIFY(sink_.messages.isEmpty());
}

void WindowTest::widgets_as_created_data() {
    QTest::addColumn<WidgetId>("id");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("accessible_name");
    // One call per widget. The texts go through fromUtf8, while the kind is the class name as the
    // meta-object gives it, namespace included.
    const auto row = [](const char* name, WidgetId id, const char* kind, const char* text,
                        const char* accessible) {
        QTest::newRow(name) << id << QString(kind) << QString::fromUtf8(text)
                            << QString::fromUtf8(accessible);
    };
    row("PlotView", WidgetId::PlotView, "schnittpunkt::PlotView", "", "Darstellung");
    row("F1Label", WidgetId::F1Label, "QLabel", " y1 = f1 ( x ) =", "");
    row("F2Label", WidgetId::F2Label, "QLabel", " y2 = f2 ( x ) =", "");
    // An input has the text of its label as accessible name, without the leading space, so that a
    // screen reader can announce it; the label itself has none.
    row("F1Input", WidgetId::F1Input, "schnittpunkt::InputField", "", "y1 = f1 ( x ) =");
    row("F2Input", WidgetId::F2Input, "schnittpunkt::InputField", "", "y2 = f2 ( x ) =");
    row("ResultList", WidgetId::ResultList, "schnittpunkt::ResultListView", "", "Schnittpunkte");
    row("XMinLabel", WidgetId::XMinLabel, "QLabel", " X min", "");
    row("XMaxLabel", WidgetId::XMaxLabel, "QLabel", " X max", "");
    row("YMinLabel", WidgetId::YMinLabel, "QLabel", " Y min", "");
    row("YMaxLabel", WidgetId::YMaxLabel, "QLabel", " Y max", "");
    row("XMinInput", WidgetId::XMinInput, "schnittpunkt::InputField", "", "X min");
    row("XMaxInput", WidgetId::XMaxInput, "schnittpunkt::InputField", "", "X max");
    row("YMinInput", WidgetId::YMinInput, "schnittpunkt::InputField", "", "Y min");
    row("YMaxInput", WidgetId::YMaxInput, "schnittpunkt::InputField", "", "Y max");
    row("PlotButton", WidgetId::PlotButton, "QPushButton", "Darstellen", "Darstellen");
    row("QuitButton", WidgetId::QuitButton, "QPushButton", "BEENDEN", "BEENDEN");
    row("IntersectButton", WidgetId::IntersectButton, "QPushButton", "Schnittpunkte/Nullstellen",
        "Schnittpunkte/Nullstellen");
}

void WindowTest::widgets_as_created() {
    QFETCH(WidgetId, id);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, accessible_name);
    QWidget* widget = window_->widget(id);
    QVERIFY(widget != nullptr);
    QCOMPARE(QString(widget->metaObject()->className()), kind);
    QCOMPARE(widget->accessibleName(), accessible_name);
    // The three lookups tell the kinds apart by returning null for another kind. PlotView and
    // ResultList match none of them, so for these two only class and accessible name are checked,
    // and their text column is not used.
    if (const QLabel* label = window_->label(id)) {
        QCOMPARE(label->text(), text);
        QCOMPARE(label->frameShape(), QFrame::NoFrame);
    } else if (const InputField* edit = window_->input(id)) {
        QCOMPARE(edit->text(), text);
        QVERIFY(edit->hasFrame());
    } else if (const QPushButton* button = window_->button(id)) {
        // The text as shown; the "&" before the first letter makes it the Alt mnemonic.
        QCOMPARE(QString(button->text()).remove(u'&'), text);
        QCOMPARE(button->text(), u'&' + text);
        // Of the three buttons only PlotButton is the default one.
        QCOMPARE(button->isDefault(), id == WidgetId::PlotButton);
    }
}

// The rectangles at 560 x 515, given in terms of the status bar's height S: y and height are
// the stated value less S times the factor.
void WindowTest::layout_at_minimum_size_data() {
    QTest::addColumn<WidgetId>("id");
    QTest::addColumn<QRect>("rect");  // with S = 0
    QTest::addColumn<int>("y_less_s");
    QTest::addColumn<int>("height_less_s");
    const auto row = [](const char* name, WidgetId id, QRect rect, int y_less_s,
                        int height_less_s) {
        QTest::newRow(name) << id << rect << y_less_s << height_less_s;
    };
    // The plot alone gives up height for the status bar (0, 1); everything below it keeps its
    // height and moves up by S (1, 0).
    row("PlotView", WidgetId::PlotView, {5, 5, 550, 275}, 0, 1);
    row("ResultList", WidgetId::ResultList, {10, 345, 235, 155}, 1, 0);
    row("F1Label", WidgetId::F1Label, {10, 295, 75, 15}, 1, 0);
    row("F1Input", WidgetId::F1Input, {90, 290, 145, 20}, 1, 0);
    row("F2Label", WidgetId::F2Label, {10, 315, 75, 15}, 1, 0);
    row("F2Input", WidgetId::F2Input, {90, 310, 145, 20}, 1, 0);
    row("XMinLabel", WidgetId::XMinLabel, {265, 295, 65, 15}, 1, 0);
    row("XMaxLabel", WidgetId::XMaxLabel, {265, 320, 65, 15}, 1, 0);
    row("YMinLabel", WidgetId::YMinLabel, {265, 345, 65, 15}, 1, 0);
    row("YMaxLabel", WidgetId::YMaxLabel, {265, 370, 65, 15}, 1, 0);
    row("XMinInput", WidgetId::XMinInput, {345, 290, 205, 20}, 1, 0);
    row("XMaxInput", WidgetId::XMaxInput, {345, 315, 205, 20}, 1, 0);
    row("YMinInput", WidgetId::YMinInput, {345, 340, 205, 20}, 1, 0);
    row("YMaxInput", WidgetId::YMaxInput, {345, 365, 205, 20}, 1, 0);
    row("PlotButton", WidgetId::PlotButton, {260, 400, 280, 30}, 1, 0);
    row("IntersectButton", WidgetId::IntersectButton, {260, 435, 280, 30}, 1, 0);
    row("QuitButton", WidgetId::QuitButton, {260, 470, 280, 30}, 1, 0);
}

void WindowTest::layout_at_minimum_size() {
    QFETCH(WidgetId, id);
    QFETCH(QRect, rect);
    QFETCH(int, y_less_s);
    QFETCH(int, height_less_s);
    const int s = status_height();
    QVERIFY(s > 0);
    // With S = 20, for example, PlotView {5, 5, 550, 275} becomes 255 high, and F1Input {90, 290,
    // 145, 20} moves up to y = 270.
    const QRect expected(rect.x(), rect.y() - y_less_s * s, rect.width(),
                         rect.height() - height_less_s * s);
    QCOMPARE(rect_of(id), expected);
    if (id == WidgetId::PlotView) {
        QCOMPARE(window_->plot_image().size(), expected.size());
    }
    if (id == WidgetId::ResultList) {
        // Half the list's width less 2, in whole numbers: 235 / 2 = 117, and 117 - 2 = 115.
        QCOMPARE(window_->result_list()->columnWidth(0), 115);
        QCOMPARE(window_->result_list()->columnWidth(1), 115);
    }
}

void WindowTest::layout_invariants_data() {
    QTest::addColumn<QSize>("size");
    // An odd width shows which side gets the spare pixel. The heights must stay above the minimum
    // of 515 plus the menu bar, or the window would not take the size asked for.
    QTest::newRow("odd width") << QSize(701, 560);
    QTest::newRow("taller") << QSize(640, 599);
    // These need a screen larger than the offscreen platform's; the Xvfb run provides one.
    QTest::newRow("large") << QSize(1921, 1201);
    QTest::newRow("very large") << QSize(4001, 3001);
}

void WindowTest::layout_invariants() {
    QFETCH(QSize, size);
    const QSize work_area = window_->screen()->availableGeometry().size();
    // The window cannot grow beyond the work area, as size_bounds() checks, so a larger size would
    // only run into the timeout below.
    if (size.width() > work_area.width() || size.height() > work_area.height()) {
        QSKIP(qPrintable(QStringLiteral("needs a work area of at least %1 x %2 (run under Xvfb "
                                        "-screen 0 4096x3072x24)")
                             .arg(size.width())
                             .arg(size.height())));
    }
    window_->resize(size);
    // The window system may apply a new size later, and the layout follows after that, so both are
    // polled. The pictures are compared only when the worker has finished, since a resize can
    // start new work.
    QTRY_COMPARE(window_->size(), size);
    QTRY_COMPARE(rect_of(WidgetId::PlotView).width(), size.width() - 10);
    QVERIFY(wait_for_work(*window_));

    const int w = size.width();
    const int h = size.height() - menu_height();
    const int s = status_height();
    // The right half gets the spare pixel: for w = 701 the left half is 350 and the right one 351.
    const int right_half = w - w / 2;
    QCOMPARE(window_->status_bar()->geometry(), QRect(0, h - s, w, s));
    // The same rule as in the table for the minimum size: 515 - S - 240 = 275 - S.
    QCOMPARE(rect_of(WidgetId::PlotView), QRect(5, 5, w - 10, h - s - 240));
    QCOMPARE(window_->plot_image().size(), rect_of(WidgetId::PlotView).size());
    QCOMPARE(window_->plot_view()->image().size(), rect_of(WidgetId::PlotView).size());
    // QRect::bottom() is y + height - 1, hence the + 1 for the real edge; right() below works the
    // same way.
    QCOMPARE(rect_of(WidgetId::ResultList).bottom() + 1, h - s - 15);
    QCOMPARE(rect_of(WidgetId::QuitButton).bottom() + 1, h - s - 15);
    QCOMPARE(rect_of(WidgetId::ResultList).width(), w / 2 - 45);
    QCOMPARE(rect_of(WidgetId::F1Input).width(), w / 2 - 135);
    QCOMPARE(rect_of(WidgetId::F2Input).width(), w / 2 - 135);
    // For w = 701: 350 - 45 = 305, half of that is 152, less 2 is 150.
    QCOMPARE(window_->result_list()->columnWidth(1), (w / 2 - 45) / 2 - 2);
    for (const WidgetId id :
         {WidgetId::XMinInput, WidgetId::XMaxInput, WidgetId::YMinInput, WidgetId::YMaxInput}) {
        QCOMPARE(rect_of(id).right() + 1, w - 10);
        // At the minimum width this gives 280 - 75 = 205, as in the table above.
        QCOMPARE(rect_of(id).width(), right_half - 75);
    }
    for (const WidgetId id :
         {WidgetId::PlotButton, WidgetId::IntersectButton, WidgetId::QuitButton}) {
        QCOMPARE(rect_of(id).width(), right_half);
    }
    // The picture is blank at every size while nothing has been entered.
    const QImage& shown = window_->plot_view()->image();
    QCOMPARE(count_pixels(shown, qRgb(50, 50, 50)), shown.width() * shown.height());
}

void WindowTest::menus_and_their_entries() {
    const QMenuBar* bar = window_->menu_bar();
    QStringList menus;
    QStringList entries;
    for (QAction* menu : bar->actions()) {
        menus << menu->text();
        // Each entry of the bar is expected to carry a menu; menu() is used without a check for
        // null.
        for (QAction* entry : menu->menu()->actions()) {
            if (!entry->isSeparator()) entries << entry->text();
        }
    }
    // The "&" marks the mnemonic and is part of the text, so a moved mnemonic fails here just as a
    // changed word or order does.
    QCOMPARE(menus, (QStringList{"Da&tei", "&Ansicht", "Ana&lyse", "&Hilfe"}));
    QCOMPARE(entries,
             (QStringList{"Bild &speichern \u2026", "&Drucken \u2026", "&Beenden",
                          "&Vergr\u00f6\u00dfern", "Ver&kleinern", "&Eingegebener Bereich",
                          "Ableitung f&1'", "Ableitung f&2'", "&Schnittpunkte/Nullstellen",
                          "&Extrem- und Wendepunkte", "&Tangente im markierten Punkt",
                          "&Fl\u00e4chen zwischen den Graphen", "Wertetabelle \u2026",
                          "&Funktionen und Operatoren \u2026", "\u00dc&ber Schnittpunkt \u2026"}));
}

void WindowTest::menu_entries_run_the_actions() {
    enter_parabola_and_line(*window_);
    QAction* search = nullptr;
    QAction* zoom_in = nullptr;
    for (QAction* menu : window_->menu_bar()->actions()) {
        for (QAction* entry : menu->menu()->actions()) {
            if (entry->text() == QStringLiteral("&Schnittpunkte/Nullstellen")) search = entry;
            // A prefix is enough to find the entry and avoids the umlaut that follows.
            if (entry->text().startsWith(QStringLiteral("&Vergr"))) zoom_in = entry;
        }
    }
    QVERIFY(search != nullptr && zoom_in != nullptr);
    search->trigger();
    // The search may go on in a worker after trigger() returns, so the rows are counted only when
    // it is done.
    QVERIFY(wait_for_work(*window_));
    QCOMPARE(window_->result_list()->rowCount(), 2);
    QCOMPARE(zoom_in->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Plus));
    zoom_in->trigger();
    // Zooming in narrows the range around its middle to 0.8 of its width: -3 to 3 becomes -2.4 to
    // 2.4, written with a point.
    QCOMPARE(window_->input(WidgetId::XMaxInput)->text(), QStringLiteral("2.4"));
}

void WindowTest::size_bounds() {
    QCOMPARE(window_->minimumSize(), QSize(560, 515 + menu_height()));
    const QSize work_area = window_->screen()->availableGeometry().size();
    // The upper bound is the work area, so this test follows the screen it runs on instead of a
    // fixed size.
    QCOMPARE(window_->maximumSize(), work_area);
    window_->resize(300, 200);
    // Too small a size is raised to the minimum, not refused; the request beyond the work area
    // below is cut down in the same way. Both are polled because the window system may answer
    // late.
    QTRY_COMPARE(window_->size(), QSize(560, 515 + menu_height()));
    window_->resize(work_area + QSize(500, 500));
    QTRY_COMPARE(window_->size(), work_area);
}

// One row for each of the two functions and the four bounds, because an edit of any of them makes
// the shown results out of date.
void WindowTest::edits_clear_list_and_blank_data() {
    QTest::addColumn<WidgetId>("id");
    QTest::newRow("F1Input") << WidgetId::F1Input;
    QTest::newRow("F2Input") << WidgetId::F2Input;
    QTest::newRow("XMinInput") << WidgetId::XMinInput;
    QTest::newRow("XMaxInput") << WidgetId::XMaxInput;
    QTest::newRow("YMinInput") << WidgetId::YMinInput;
    QTest::newRow("YMaxInput") << WidgetId::YMaxInput;
}

void WindowTest::edits_clear_list_and_blank() {
    QFETCH(WidgetId, id);
    fill_list_and_picture();
    // A failed check in the helper ends only the helper. Without this line the test would go on
    // with a window that was never filled.
    if (QTest::currentTestFailed()) return;
    // One key is enough: the list and picture must go with the first change, without a button
    // being pressed.
    QTest::keyClick(window_->input(id), Qt::Key_Backspace);
    QCOMPARE(window_->result_list()->rowCount(), 0);
    const QImage& shown = window_->plot_view()->image();
    QCOMPARE(count_pixels(shown, qRgb(50, 50, 50)), shown.width() * shown.height());
    // Half-written text, such as x^ left from x^2, must not bring up a message box while the user
    // is still typing.
    QVERIFY(sink_.messages.isEmpty());
}

void WindowTest::focus_changes_do_nothing() {
    fill_list_and_picture();
    if (QTest::currentTestFailed()) return;
    // Only the active window has a focus widget, so hasFocus() below would stay false without
    // this.
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    window_->input(WidgetId::F1Input)->setFocus();
    QTest::keyClick(window_->input(WidgetId::F1Input), Qt::Key_Tab);
    QTRY_VERIFY(window_->input(WidgetId::F2Input)->hasFocus());
    // Leaving an input without changing it is not an edit, so both rows found before must still be
    // there.
    QCOMPARE(window_->result_list()->rowCount(), 2);
}

void WindowTest::tab_order() {
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    window_->widget(kTabOrder.front())->setFocus();
    QTRY_VERIFY(window_->widget(kTabOrder.front())->hasFocus());
    for (size_t i = 1; i < kTabOrder.size(); ++i) {
        // The key goes to whatever holds the focus now, and each step is compared at once, so the
        // first wrong stop is the one reported.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window_->widget(kTabOrder[i]));
    }
    // From the last widget Tab goes round to the first, and Backtab from there leads back to the
    // last.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window_->widget(kTabOrder.front()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), window_->widget(kTabOrder.back()));
}

void WindowTest::quit_button_and_close_box_end_the_window_data() {
    QTest::addColumn<bool>("use_button");
    QTest::newRow("BEENDEN") << true;
    QTest::newRow("close box") << false;
}

void WindowTest::quit_button_and_close_box_end_the_window() {
    QFETCH(bool, use_button);
    // The spy must exist before the window is closed, since it records only signals sent after its
    // creation.
    QSignalSpy quit(window_.get(), &MainWindow::quit_requested);
    if (use_button) {
        // click() asks the window about its work after the button was pressed, so quitting may
        // hide the window but must not destroy it; window_ owns it until cleanup().
        click(*window_, WidgetId::QuitButton);
    } else {
        window_->close();
    }
    // Exactly one signal on either way: a button that also closes the window must not report
    // quitting twice.
    QCOMPARE(quit.count(), 1);
    QVERIFY(!window_->isVisible());
    QVERIFY(sink_.messages.isEmpty());
}

// Creates the QApplication that widgets need and runs the slots. The .moc include after it is
// needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
