// Every way text enters an input is checked against the limit before Qt inserts any of it: a
// text that would not fit is refused at once with the message, and the input keeps its text.
#include "ui/input_length.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QtTest>

#include "functions/engine_state.h"
#include "text_entry.h"
#include "ui/input_field.h"
#include "window_fixture.h"

using namespace schnittpunkt;
using namespace schnittpunkt::test;

namespace {

const QString kTooLong =
    QStringLiteral("Achtung!|Text zu lang: eine Eingabe fasst h\u00f6chstens 16777216 Zeichen");

}  // namespace

class InputLengthTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void text_beyond_the_room_is_refused_data();
    void text_beyond_the_room_is_refused();
    void full_input_refuses_a_typed_character();

  private:
    RecordingSink sink_;
    std::unique_ptr<MainWindow> window_;
};

void InputLengthTest::initTestCase() {
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

void InputLengthTest::init() {
    reset_engine();
    sink_ = RecordingSink();
    window_ = open_window(sink_);
    QVERIFY(window_ != nullptr);
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void InputLengthTest::cleanup() {
    window_.reset();
    QGuiApplication::clipboard()->clear();
}

void InputLengthTest::text_beyond_the_room_is_refused_data() {
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("selected");  // the whole text
    QTest::addColumn<int>("length");     // of the text entered
    QTest::addColumn<int>("after");      // the input's length after it; -1: refused
    const int room = kMaxInputLength - 3;
    for (const auto& [name, entry] : kEntries) {
        const auto row = [name](const char* text) -> QTestData& {
            return QTest::addRow("%s, %s", name, text);
        };
        row("room + 1") << entry << "x^2" << false << room + 1 << -1;
        row("room + 10^6") << entry << "x^2" << false << room + 1000000 << -1;
        row("empty input, limit + 1") << entry << "" << false << kMaxInputLength + 1 << -1;
        row("fits") << entry << "x^2" << false << 2 << 5;
        // A paste takes the selection's place, so the room is the whole input; the middle button
        // and a drop insert beside the selection.
        const bool replaces = entry != Entry::MiddleButton && entry != Entry::Drop;
        row("selected, room + 1") << entry << "x^2" << true << room + 1
                                  << (replaces ? room + 1 : -1);
        row("selected, limit + 1") << entry << "x^2" << true << kMaxInputLength + 1 << -1;
    }
}

void InputLengthTest::text_beyond_the_room_is_refused() {
    QFETCH(Entry, entry);
    QFETCH(QString, before);
    QFETCH(bool, selected);
    QFETCH(int, length);
    QFETCH(int, after);
    InputField& f1 = *window_->input(WidgetId::F1Input);
    f1.setText(before);
    f1.setFocus();
    if (selected) f1.selectAll();
    if (!enter(entry, f1, QString(length, QLatin1Char('1')))) {
        QSKIP("this platform has no such way of entry");
    }
    if (after == -1) {
        QTRY_COMPARE(sink_.messages, QStringList{kTooLong});
        QCOMPARE(f1.text(), before);
    } else {
        QCOMPARE(f1.text().size(), after);
        QTest::qWait(0);
        QCOMPARE(sink_.messages, QStringList{});
    }
}

void InputLengthTest::full_input_refuses_a_typed_character() {
    InputField& f1 = *window_->input(WidgetId::F1Input);
    f1.setText(QString(kMaxInputLength, QLatin1Char('1')));
    f1.setFocus();
    f1.end(false);
    QTest::keyClick(&f1, Qt::Key_2);
    QTRY_COMPARE(sink_.messages, QStringList{kTooLong});
    QCOMPARE(f1.text().size(), kMaxInputLength);
    // Typed over a selected character, it fits.
    f1.select_in_text(kMaxInputLength - 1, 1);
    QTest::keyClick(&f1, Qt::Key_2);
    QCOMPARE(f1.text().size(), kMaxInputLength);
    QVERIFY(f1.text().endsWith(QStringLiteral("12")));
    QCOMPARE(sink_.messages.size(), 1);
}

QTEST_MAIN(InputLengthTest)
#include "input_length_test.moc"
