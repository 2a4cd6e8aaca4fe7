// What a desktop user expects beyond the window as laid out: whole label texts, Alt mnemonics,
// Ctrl+Q, a visible focus, the window icon, the picture described for screen readers and a
// context menu on the list.
#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "functions/engine_state.h"
#include "ui/focus_ring.h"
#include "window_fixture.h"

using namespace schnittpunkt;
using namespace schnittpunkt::test;

// Lets WidgetId be stored in a test table: addColumn and QFETCH in the focus test pass their
// values through Qt's meta type system.
Q_DECLARE_METATYPE(schnittpunkt::WidgetId)

class DesktopTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void function_labels_show_their_whole_text();
    void mnemonics_press_the_buttons_data();
    void mnemonics_press_the_buttons();
    void ctrl_q_quits_as_the_quit_button_does();
    void focus_is_visible_data();
    void focus_is_visible();
    void window_icon_from_the_png_set();
    void installed_icon_keeps_every_size();
    void plot_described_for_screen_readers();
    void list_context_menu_copies_rows();
    void long_paste_is_taken_whole();
    void paste_beyond_the_limit_is_refused_with_a_message();

  private:
    // Declared before window_, so it is destroyed after the window that was opened with it and
    // reports into it.
    RecordingSink sink_;
    std::unique_ptr<MainWindow> window_;
    ActionLog actions_;
};

// Each test destroys its window, and Ctrl+Q closes one. By default Qt would then ask the
// application to quit, while later tests still need it.
void DesktopTest::initTestCase() {
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

// Runs before each test and before each row of a table, so no row sees functions, messages or
// actions of the one before. A QVERIFY that fails here makes Qt Test skip the row.
void DesktopTest::init() {
    reset_engine();
    sink_ = RecordingSink();
    window_ = open_window(sink_);
    QVERIFY(window_ != nullptr);
    actions_.follow(*window_);
    window_->activateWindow();
    // Key clicks, shortcuts and hasFocus() depend on the window being active, which the window
    // system grants only some time after the request.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void DesktopTest::cleanup() {
    window_.reset();
}

void DesktopTest::function_labels_show_their_whole_text() {
    for (const WidgetId id : {WidgetId::F1Label, WidgetId::F2Label}) {
        const QLabel* label = window_->label(id);
        QCOMPARE(label->size(), QSize(75, 15));  // the geometry stays
        // The label's size is fixed at 75 x 15, so the text has to fit by its font: its advance
        // may be at most 75 pixels.
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                 qPrintable(label->text()));
        // The font may shrink to fit, but not grow past the application's.
        QVERIFY(label->font().pointSizeF() <= QApplication::font().pointSizeF());
    }
    // Every other widget keeps the default font.
    QCOMPARE(window_->label(WidgetId::XMinLabel)->font(), QApplication::font());
    QCOMPARE(window_->input(WidgetId::F1Input)->font(), QApplication::font());
}

void DesktopTest::mnemonics_press_the_buttons_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("action");
    QTest::newRow("Alt+D: Darstellen") << int(Qt::Key_D) << "Plot";
    QTest::newRow("Alt+S: Schnittpunkte/Nullstellen") << int(Qt::Key_S) << "Search";
    // An empty action marks the row that quits: it is checked by the quit_requested signal, not by
    // the action log.
    QTest::newRow("Alt+B: BEENDEN") << int(Qt::Key_B) << "";
}

void DesktopTest::mnemonics_press_the_buttons() {
    QFETCH(int, key);
    QFETCH(QString, action);
    enter_parabola_and_line(*window_);
    // The focus is in a text input, so the test also shows that Alt and a letter reach the button
    // from there instead of being typed.
    window_->input(WidgetId::F1Input)->setFocus();
    // Drops what filling in the inputs logged, so that only the mnemonic's own action is compared
    // below.
    actions_.take();
    QSignalSpy quit(window_.get(), &MainWindow::quit_requested);
    QTest::keyClick(window_.get(), static_cast<Qt::Key>(key), Qt::AltModifier);
    if (action.isEmpty()) {
        QTRY_COMPARE(quit.count(), 1);
    } else {
        // A mnemonic presses the button visibly, so the click comes a moment later.
        QTRY_COMPARE(actions_.names, QStringList{action});
        QCOMPARE(quit.count(), 0);
    }
}

void DesktopTest::ctrl_q_quits_as_the_quit_button_does() {
    QSignalSpy quit(window_.get(), &MainWindow::quit_requested);
    QSignalSpy pressed(window_->button(WidgetId::QuitButton), &QPushButton::clicked);
    QTest::keyClick(window_.get(), Qt::Key_Q, Qt::ControlModifier);
    // The shortcut goes through the button's own clicked signal, and without delay: plain QCOMPARE
    // is enough here, where the mnemonics need QTRY_COMPARE.
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(quit.count(), 1);
    QVERIFY(!window_->isVisible());
}

void DesktopTest::focus_is_visible_data() {
    QTest::addColumn<WidgetId>("id");
    QTest::newRow("F1Input") << WidgetId::F1Input;
    // No search has run in the window from init(), so the list has no row that could show the
    // focus by being selected.
    QTest::newRow("empty ResultList") << WidgetId::ResultList;
    QTest::newRow("YMaxInput") << WidgetId::YMaxInput;
    QTest::newRow("PlotButton, the default button") << WidgetId::PlotButton;
    QTest::newRow("QuitButton") << WidgetId::QuitButton;
    QTest::newRow("IntersectButton") << WidgetId::IntersectButton;
    QTest::newRow("PlotView") << WidgetId::PlotView;
}

void DesktopTest::focus_is_visible() {
    QFETCH(WidgetId, id);
    QWidget* widget = window_->widget(id);
    // Focus given by the mouse must show the ring too, not only focus reached by Tab.
    widget->setFocus(Qt::MouseFocusReason);
    QVERIFY(widget->hasFocus());
    const FocusRing* ring = window_->findChild<FocusRing*>();
    QVERIFY(ring != nullptr);
    QCOMPARE(ring->target(), widget);
    QVERIFY(ring->isVisible());
    const int w = FocusRing::kWidth;
    // Both geometries are compared in one coordinate system. With a ring width of 2, a widget at
    // (10, 20) sized 75 x 15 needs a ring at (8, 18) sized 79 x 19.
    QCOMPARE(ring->geometry(), widget->geometry().adjusted(-w, -w, w, w));
    // Seen on the screen: the ring's colour just outside the widget's left edge.
    const QImage shot = window_->form()->grab().toImage();
    const QPoint outside = widget->geometry().topLeft() + QPoint(-1, widget->height() / 2);
    // The grabbed image is measured in device pixels, the widget in logical ones: at a ratio of 2
    // the point (9, 27) is pixel (18, 54).
    QCOMPARE(shot.pixelColor(outside * shot.devicePixelRatio()),
             window_->palette().color(QPalette::Highlight));
    // Carried along by a layout.
    window_->resize(700, 600);
    // The layout may move the widget only once its events are handled, and the ring after it, so
    // the comparison is retried.
    QTRY_COMPARE(ring->geometry(), widget->geometry().adjusted(-w, -w, w, w));
}

void DesktopTest::window_icon_from_the_png_set() {
    const QIcon icon = window_->windowIcon();
    QVERIFY(!icon.isNull());
    for (const int size : {16, 32, 48, 256}) {
        // QIcon scales a picture down but not up, so the 256 row fails unless the set holds a
        // picture at least that large.
        QCOMPARE(icon.pixmap(size).size(), QSize(size, size));
    }
}

// An installed theme icon (here only its 32 x 32 file) still gives the window manager every
// size, 16 x 16 included.
void DesktopTest::installed_icon_keeps_every_size() {
    QTemporaryDir themes;
    QVERIFY(QDir(themes.path()).mkpath(QStringLiteral("hicolor/32x32/apps")));
    QFile index(themes.filePath(QStringLiteral("hicolor/index.theme")));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write(
        "[Icon Theme]\nName=Hicolor\nDirectories=32x32/apps\n\n"
        "[32x32/apps]\nSize=32\nType=Fixed\n");
    // Closing writes the buffered text to disk, before Qt looks for the theme's index.
    index.close();
    QVERIFY(QFile::copy(QStringLiteral(":/icons/schnittpunkt-32.png"),
                        themes.filePath(QStringLiteral("hicolor/32x32/apps/schnittpunkt.png"))));
    // The theme settings belong to the whole process. They are put back right after the window
    // opens and before the next check, since a failing QVERIFY returns at once and would leave
    // them set for later tests.
    const QStringList paths = QIcon::themeSearchPaths();
    const QString name = QIcon::themeName();
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName(QStringLiteral("hicolor"));
    RecordingSink sink;
    // A second window is needed: the one from init() was opened before the theme was in place.
    const auto window = open_window(sink);
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(name);
    QVERIFY(window != nullptr);
    const QList<QSize> sizes = window->windowIcon().availableSizes();
    // The theme offers 32 only, so 16 and 256 must come from the program's own pictures.
    for (const int size : {16, 32, 256}) QVERIFY(sizes.contains(QSize(size, size)));
}

void DesktopTest::plot_described_for_screen_readers() {
    // Qt owns the interface and keeps it for the widget's lifetime, so the test does not delete
    // it.
    QAccessibleInterface* plot = QAccessible::queryAccessibleInterface(window_->plot_view());
    QVERIFY(plot != nullptr);
    QCOMPARE(plot->role(), QAccessible::Graphic);
    QCOMPARE(plot->text(QAccessible::Name), QStringLiteral("Darstellung"));
    enter_parabola_and_line(*window_);
    // Entering functions draws nothing: the description follows the picture, not the inputs, and
    // changes only after the click below.
    QCOMPARE(plot->text(QAccessible::Description), QStringLiteral("leer"));
    click(*window_, WidgetId::PlotButton);
    QCOMPARE(plot->text(QAccessible::Description),
             QStringLiteral("f1(x) = x^2, f2(x) = 2; x von -3 bis 3, y von -1 bis 10"));
}

void DesktopTest::list_context_menu_copies_rows() {
    enter_parabola_and_line(*window_);
    click(*window_, WidgetId::IntersectButton);
    ResultListView& list = *window_->result_list();
    // x^2 meets 2 at minus and plus the square root of 2. Row 1, used below, is the positive one.
    QCOMPARE(list.rowCount(), 2);
    QCOMPARE(list.contextMenuPolicy(), Qt::ActionsContextMenu);
    QCOMPARE(list.actions().size(), 1);
    QAction* copy = list.actions().first();
    QCOMPARE(copy->text(), QStringLiteral("Kopieren"));
    // The right click that opens the menu selects the row, as every right click does.
    actions_.take();
    const QRect cell = list.visualRect(list.model()->index(1, 0));
    // visualRect() gives viewport coordinates, so the click goes to the viewport and not to the
    // list itself.
    QTest::mouseClick(list.viewport(), Qt::RightButton, {}, cell.center());
    QCOMPARE(actions_.take(), QStringList{"Selection"});
    // Emptied first, so the text compared can only come from the action.
    QGuiApplication::clipboard()->clear();
    copy->trigger();
    // A tab parts the columns and a newline ends the row. The last digit of y fits the rounded x:
    // 1.4142135624 squared is about 2.000000000076, which ten decimals show as 2.0000000001.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1.4142135624\t2.0000000001\n"));
}

// A megabyte of "0+0+...+x-1" is the function x-1, not the constant its first 32,767
// characters would be.
void DesktopTest::long_paste_is_taken_whole() {
    QString text;
    // 524,288 times two characters and the three of "x-1" make 1,048,579.
    for (int i = 0; i < 512 * 1024; ++i) text += QStringLiteral("0+");
    text += QStringLiteral("x-1");
    enter_parabola_and_line(*window_);
    // With f2 empty the search looks for zeros of f1 alone, so the one row expected is x = 1.
    type_into(*window_, WidgetId::F2Input, QString());
    InputField* f1 = window_->input(WidgetId::F1Input);
    f1->clear();
    QGuiApplication::clipboard()->setText(text);
    f1->setFocus();
    QTest::keyClick(f1, Qt::Key_V, Qt::ControlModifier);
    // Checked before the search, so a shortened paste is told apart from a wrong result.
    QCOMPARE(f1->text().size(), text.size());
    click(*window_, WidgetId::IntersectButton);
    QCOMPARE(sink_.messages, QStringList{});
    QCOMPARE(window_->result_list()->rowCount(), 1);
    QCOMPARE(window_->result_list()->item(0, 0)->text(), QStringLiteral("1.0000000000"));
}

void DesktopTest::paste_beyond_the_limit_is_refused_with_a_message() {
    InputField* f1 = window_->input(WidgetId::F1Input);
    type_into(*window_, WidgetId::F1Input, QStringLiteral("x"));
    // Exactly 16,777,216 characters, which an empty input would take. The "x" already there makes
    // it one too many.
    QGuiApplication::clipboard()->setText(QString(16 * 1024 * 1024, QLatin1Char('1')));
    f1->setFocus();
    // Clears any selection: were the "x" selected, the paste would replace it and fit.
    f1->end(false);
    QTest::keyClick(f1, Qt::Key_V, Qt::ControlModifier);
    QTRY_COMPARE(sink_.messages,
                 QStringList{"Achtung!|Text zu lang: eine Eingabe fasst h\u00f6chstens 16777216 "
                             "Zeichen"});
    // Refused means nothing is inserted, not even the part that would have fitted.
    QCOMPARE(f1->text(), QStringLiteral("x"));
}

QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
