// The real window under 10,000 random user events from a fixed seed: typing junk, long texts,
// Latin-1 letters and the language's tokens into the six inputs, the two action buttons, list
// gestures, Enter, Ctrl+S, Ctrl+P and Ctrl+C, and sizes from the minimum to 4000 x 3000. Message
// boxes are answered at once. The window must survive and still plot x^2 correctly afterwards.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <array>
#include <cmath>
#include <memory>
#include <random>

#include "functions/engine_state.h"
#include "ui/input_field.h"
#include "ui/main_window.h"
#include "ui/plot_view.h"
#include "ui/result_list_view.h"
#include "ui/widget_table.h"

using namespace schnittpunkt;

namespace {

// The plot's and the search's work runs on a worker: true once it has ended.
bool work_ends(MainWindow& window) {
    QElapsedTimer waited;
    waited.start();
    while (window.work_running()) {
        if (waited.hasExpired(30000)) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::yieldCurrentThread();
    }
    return true;
}

constexpr int kEvents = 10000;
constexpr unsigned kSeed = 20261222;
constexpr QSize kLargest{4000, 3000};

constexpr std::array kInputs{WidgetId::F1Input,   WidgetId::F2Input,   WidgetId::XMinInput,
                             WidgetId::XMaxInput, WidgetId::YMinInput, WidgetId::YMaxInput};

// Whole texts a user would type, so that plots and searches really run.
const std::array<const char*, 14> kFunctions{"x^2",       "sin(x)",   "1/x",    "x^3-x", "sqrt(x)",
                                             "log(x)",    "tan(x)",   "2",      "-x",    "X^2-2",
                                             "sin(10*x)", "abs(x)-1", "int(x)", "10^x"};
const std::array<const char*, 12> kNumbers{"-3",    "3",   "-10",  "10",   "0",   "1,5",
                                           "-0,25", "1e3", "-1e3", "1e-3", "100", "-100"};

// Pieces of the language and of what users mistype.
const std::array<const char*, 40> kTokens{
    "x",  "X",  "^",   "2",    "-",     "+",    "*",    "/",    ":",  "(",  ")",     ",", ".", "e",
    "e5", "pi", "$ff", "sin(", "sqrt(", "log(", "max(", "sum(", "<",  ">=", "<>",    "=", " ", "1",
    "0",  "9",  "ä",   "Ö",    "ß",     "é",    "€",    "→",    "\t", "#",  "1e400", "%"};

// Types each character as a key press that carries it as text, as a keyboard layout delivers
// letters that have no key code of their own (QTest::keyClicks knows ASCII only).
void type_characters(QWidget* widget, const QString& text) {
    for (char32_t c : text.toUcs4()) {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString::fromUcs4(&c, 1),
                            Qt::NoModifier);
    }
}

class AnsweringSink final : public MessageSink {
  public:
    void show_message(std::string_view, std::string_view) override { ++count; }
    int count = 0;
};

class Monkey {
  public:
    Monkey(MainWindow& window, std::mt19937& random) : window_(window), random_(random) {}

    void act();

  private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    QLineEdit* any_input() { return window_.input(kInputs[static_cast<size_t>(below(6))]); }

    QString junk(int length);
    QString tokens(int count);
    void type_text();
    void paste_long_text();
    void edit_keys();
    void list_gesture();
    void resize_window();
    void shortcut();

    MainWindow& window_;
    std::mt19937& random_;
};

QString Monkey::junk(int length) {
    QString text;
    for (int i = 0; i < length; ++i) {
        // Latin-1 mostly, now and then any character of the Basic Multilingual Plane.
        const int code = below(10) == 0 ? 0x100 + below(0xD000) : 1 + below(0xFF);
        text += QChar(code);
    }
    return text;
}

QString Monkey::tokens(int count) {
    QString text;
    for (int i = 0; i < count; ++i)
        text += QString::fromUtf8(kTokens[static_cast<size_t>(below(40))]);
    return text;
}

void Monkey::type_text() {
    const size_t which = static_cast<size_t>(below(6));
    QLineEdit* edit = window_.input(kInputs[which]);
    if (below(2) == 0) {
        edit->selectAll();
        type_characters(edit,
                        QString::fromUtf8(which < 2 ? kFunctions[static_cast<size_t>(below(14))]
                                                    : kNumbers[static_cast<size_t>(below(12))]));
        return;
    }
    if (below(2) == 0) edit->selectAll();
    switch (below(3)) {
        case 0:
            type_characters(edit, tokens(1 + below(6)));
            break;
        case 1:
            type_characters(edit, junk(1 + below(6)));
            break;
        default:
            type_characters(edit, tokens(1 + below(3)) + junk(below(2)));
            break;
    }
}

// Long texts arrive in one edit, as a paste does; characters outside Latin-1 and beyond the
// Basic Multilingual Plane included.
void Monkey::paste_long_text() {
    QString text = below(2) == 0 ? tokens(20 + below(150)) : junk(50 + below(400));
    if (below(4) == 0) text += QString::fromUtf8("\xF0\x9F\x98\x80");
    QGuiApplication::clipboard()->setText(text);
    QLineEdit* edit = any_input();
    if (below(2) == 0) edit->selectAll();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

void Monkey::edit_keys() {
    constexpr std::array keys{Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left, Qt::Key_Right,
                              Qt::Key_Home,      Qt::Key_End,    Qt::Key_Tab,  Qt::Key_Return,
                              Qt::Key_Enter,     Qt::Key_Escape, Qt::Key_Space};
    QTest::keyClick(any_input(), keys[static_cast<size_t>(below(static_cast<int>(keys.size())))]);
}

void Monkey::list_gesture() {
    ResultListView* list = window_.result_list();
    const int rows = list->rowCount();
    QPoint where(below(std::max(1, list->viewport()->width())),
                 below(std::max(1, list->viewport()->height())));
    if (rows > 0 && below(3) != 0) {
        where = list->visualRect(list->model()->index(below(rows), below(2))).center();
    }
    switch (below(6)) {
        case 0:
            QTest::mouseClick(list->viewport(), Qt::RightButton, {}, where);
            break;
        case 1:
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, where);
            break;
        case 2: {
            constexpr std::array keys{Qt::Key_Up,  Qt::Key_Down,   Qt::Key_Home,
                                      Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown};
            QTest::keyClick(list, keys[static_cast<size_t>(below(6))]);
            break;
        }
        default:
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, where);
            break;
    }
}

// Mostly ordinary sizes, sometimes up to the largest.
void Monkey::resize_window() {
    const QSize least = window_.minimumSize();
    const QSize most = below(4) == 0 ? kLargest : QSize(1400, 1100);
    window_.resize(least.width() + below(most.width() - least.width() + 1),
                   least.height() + below(most.height() - least.height() + 1));
}

void Monkey::shortcut() {
    switch (below(3)) {
        case 0:
            QTest::keyClick(window_.result_list(), Qt::Key_C, Qt::ControlModifier);
            break;
        case 1:
            QTest::keyClick(window_.plot_view(), Qt::Key_S, Qt::ControlModifier);
            break;
        default:
            QTest::keyClick(window_.plot_view(), Qt::Key_P, Qt::ControlModifier);
            break;
    }
}

void Monkey::act() {
    const int choice = below(100);
    if (choice < 35) {
        type_text();
    } else if (choice < 39) {
        paste_long_text();
    } else if (choice < 49) {
        edit_keys();
    } else if (choice < 64) {
        QTest::mouseClick(window_.button(WidgetId::PlotButton), Qt::LeftButton);
    } else if (choice < 76) {
        QTest::mouseClick(window_.button(WidgetId::IntersectButton), Qt::LeftButton);
    } else if (choice < 91) {
        list_gesture();
    } else if (choice < 96) {
        resize_window();
    } else {
        shortcut();
    }
}

void type_into(MainWindow& window, WidgetId id, const QString& text) {
    QLineEdit* edit = window.input(id);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    type_characters(edit, text);
}

// Whether column c of the picture holds a red pixel within two rows of `row`.
bool red_near(const QImage& image, int column, int row) {
    for (int y = std::max(0, row - 2); y <= std::min(image.height() - 1, row + 2); ++y) {
        if ((image.pixel(column, y) & 0xFFFFFF) == 0xFF0000) return true;
    }
    return false;
}

}  // namespace

class MonkeyTest : public QObject {
    Q_OBJECT

  private slots:
    void random_events_leave_a_working_window();
};

void MonkeyTest::random_events_leave_a_working_window() {
    QGuiApplication::setQuitOnLastWindowClosed(false);
    reset_engine();
    QImage picture(kPlotImageWidth, kPlotImageHeight, QImage::Format_RGB32);
    picture.fill(Qt::black);
    MainWindow window(std::move(picture));
    AnsweringSink sink;
    window.set_message_sink(&sink);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    int saves = 0;
    window.set_save_path_dialog([&] {
        // Mostly cancelled; sometimes really written, as PNG or SVG.
        ++saves;
        if (saves % 8 != 0) return QString();
        return folder.filePath(saves % 16 == 0 ? QStringLiteral("plot.svg")
                                               : QStringLiteral("plot.png"));
    });
    int prints = 0;
    window.set_print_dialog([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QStringLiteral("plot.pdf")));
        return ++prints % 8 == 0;
    });
    QVERIFY(window.open_main_window());
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.maximumSize().width() >= kLargest.width());
    QVERIFY(window.maximumSize().height() >= kLargest.height());

    std::mt19937 random(kSeed);
    Monkey monkey(window, random);
    int with_rows = 0;
    int plotted = 0;
    QObject::connect(&window, &MainWindow::action_finished, [&](MainWindow::Action action) {
        with_rows += action == MainWindow::Action::Search && window.result_list()->rowCount() > 0;
        plotted += action == MainWindow::Action::Plot;
    });
    for (int i = 0; i < kEvents; ++i) {
        monkey.act();
        QCoreApplication::processEvents();
        // Most events come while the work of earlier ones still runs; every tenth waits for its
        // end, after which no action may be left under way.
        if (i % 10 == 9 || i + 1 == kEvents) {
            QVERIFY2(work_ends(window), qPrintable(QStringLiteral("event %1").arg(i)));
            QVERIFY2(!window.action_running(), qPrintable(QStringLiteral("event %1").arg(i)));
        }
        QVERIFY2(window.isVisible(), qPrintable(QStringLiteral("event %1").arg(i)));
    }
    qInfo(
        "%d plots, %d searches that listed points, %d message boxes answered, %d saves and %d "
        "prints asked for",
        plotted, with_rows, sink.count, saves, prints);

    // Afterwards the window still plots x^2 as it should.
    window.resize(window.minimumSize());
    QCoreApplication::processEvents();
    type_into(window, WidgetId::F1Input, QStringLiteral("x^2"));
    type_into(window, WidgetId::F2Input, QString());
    type_into(window, WidgetId::XMinInput, QStringLiteral("-3"));
    type_into(window, WidgetId::XMaxInput, QStringLiteral("3"));
    type_into(window, WidgetId::YMinInput, QStringLiteral("-1"));
    type_into(window, WidgetId::YMaxInput, QStringLiteral("10"));
    const int messages_before = sink.count;
    QTest::mouseClick(window.button(WidgetId::PlotButton), Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(work_ends(window));
    QCOMPARE(sink.count, messages_before);

    const QImage& image = window.plot_view()->image();
    QCOMPARE(image.size(), window.plot_view()->size());
    const double width = image.width();
    const double height = image.height();
    for (int column = image.width() / 8; column < image.width() * 7 / 8; column += 7) {
        const double x = -3.0 + column * 6.0 / width;
        const int row = static_cast<int>(height + std::trunc((x * x + 1.0) * -height / 11.0));
        if (row < 2 || row > image.height() - 3) continue;
        QVERIFY2(
            red_near(image, column, row),
            qPrintable(QStringLiteral("no red at column %1 near row %2").arg(column).arg(row)));
    }
    QCOMPARE(image.pixel(2, 2) & 0xFFFFFF, 0x323232u);
}

QTEST_MAIN(MonkeyTest)
#include "monkey_test.moc"
