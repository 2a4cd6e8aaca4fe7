// An input holding a long text keeps it whole while its line edit holds only a window of it:
// edits in the window, select all, Home and End, undo and redo, and every way of entry reach
// the whole text at the right place.
#include "ui/input_field.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "functions/engine_state.h"
#include "text_entry.h"
#include "ui/input_length.h"
#include "window_fixture.h"

using namespace schnittpunkt;
using namespace schnittpunkt::test;

namespace {

// Longer than an input edits in place, and every position told apart by its neighbours.
QString numbered_text(qsizetype length) {
    QString text;
    text.reserve(length);
    for (qsizetype i = 0; i < length; ++i)
        text += QChar(static_cast<char16_t>(u'a' + (i * 7 + i / 26) % 26));
    return text;
}

const qsizetype kLong = 5 * InputField::kEditableLength;

// What the line edit itself holds: never more than a window of a long text.
qsizetype laid_out(const InputField& field) {
    return field.QLineEdit::text().size();
}

}  // namespace

class InputFieldTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void long_text_is_kept_whole_beside_its_window();
    void edits_in_the_window_reach_the_whole_text();
    void select_all_acts_on_the_whole_text_data();
    void select_all_acts_on_the_whole_text();
    void context_menu_acts_on_the_whole_text();
    void home_and_end_reach_the_ends();
    void keys_at_the_window_edges_go_on();
    void insertion_making_the_text_long_data();
    void insertion_making_the_text_long();
    void long_text_set_past_the_field_is_windowed();
    void faulty_token_far_from_the_window_is_selected();
    void long_function_is_plotted_and_its_work_cancelled();

  private:
    std::unique_ptr<InputField> field_;
};

void InputFieldTest::init() {
    field_ = std::make_unique<InputField>();
    field_->resize(200, 24);
    field_->show();
    field_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(field_.get()));
    field_->setFocus();
}

void InputFieldTest::cleanup() {
    field_.reset();
    QGuiApplication::clipboard()->clear();
}

void InputFieldTest::long_text_is_kept_whole_beside_its_window() {
    const QString text = numbered_text(kLong);
    field_->setText(text);
    QCOMPARE(field_->text(), text);
    QCOMPARE(field_->length(), kLong);
    QVERIFY(field_->windowed());
    QVERIFY(laid_out(*field_) <= InputField::kWindowLength + 1);
    QCOMPARE(field_->selection_start_in_text(), kLong);  // the cursor at the end, as Qt sets it
    field_->setText(QStringLiteral("x^2"));
    QVERIFY(!field_->windowed());
    QCOMPARE(field_->QLineEdit::text(), QStringLiteral("x^2"));
}

void InputFieldTest::edits_in_the_window_reach_the_whole_text() {
    const QString text = numbered_text(kLong);
    field_->setText(text);
    QTest::keyClick(field_.get(), Qt::Key_1);
    QCOMPARE(field_->text(), text + u'1');
    for (int i = 0; i < 3; ++i) QTest::keyClick(field_.get(), Qt::Key_Left);
    QTest::keyClick(field_.get(), Qt::Key_Backspace);
    QTest::keyClicks(field_.get(), QStringLiteral("+2"));
    const QString edited = text.left(kLong - 3) + QStringLiteral("+2") + text.right(2) + u'1';
    QCOMPARE(field_->text(), edited);
    QCOMPARE(field_->selection_start_in_text(), kLong - 1);
    // The steps the line edit made itself are undone one by one, then redone.
    for (int i = 0; i < 4; ++i) QTest::keyClick(field_.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field_->text(), text);
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(field_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    }
    QCOMPARE(field_->text(), edited);
    // A redo with nothing to redo leaves the line edit's own history as it was: undoing it
    // after is an edit in the window, the text before it kept.
    QTest::keyClick(field_.get(), Qt::Key_3);
    QTest::keyClick(field_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(field_->text().size(), edited.size() + 1);
    QTest::keyClick(field_.get(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(field_->text().startsWith(text.left(kLong - 3)));
}

void InputFieldTest::select_all_acts_on_the_whole_text_data() {
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("after");      // "*" for the text as it was
    QTest::addColumn<bool>("on_clipboard");  // the whole text
    QTest::newRow("Delete") << QKeyCombination(Qt::Key_Delete) << "" << false;
    QTest::newRow("Backspace") << QKeyCombination(Qt::Key_Backspace) << "" << false;
    QTest::newRow("typed") << QKeyCombination(Qt::Key_7) << "7" << false;
    QTest::newRow("Ctrl+V") << (Qt::ControlModifier | Qt::Key_V) << "x^2" << false;
    QTest::newRow("Ctrl+X") << (Qt::ControlModifier | Qt::Key_X) << "" << true;
    QTest::newRow("Ctrl+C") << (Qt::ControlModifier | Qt::Key_C) << "*" << true;
}

void InputFieldTest::select_all_acts_on_the_whole_text() {
    QFETCH(QKeyCombination, key);
    QFETCH(QString, after);
    QFETCH(bool, on_clipboard);
    const QString text = numbered_text(kLong);
    QClipboard& clipboard = *QGuiApplication::clipboard();
    clipboard.setText(QStringLiteral("x^2"));
    field_->setText(text);
    QTest::keyClick(field_.get(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(field_->selection_length_in_text(), kLong);
    QTest::keyClick(field_.get(), key.key(), key.keyboardModifiers());
    QCOMPARE(field_->text(), after == u"*" ? text : after);
    QCOMPARE(clipboard.text() == text, on_clipboard);
    if (after == u"*") return;
    QTest::keyClick(field_.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field_->text(), text);
    QTest::keyClick(field_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(field_->text(), after);
}

namespace {

// Triggers the entry of the input's context menu whose text Qt gives as `name`.
void trigger_menu_entry(InputField& field, const char* name) {
    const QPoint inside(field.width() / 2, field.height() / 2);
    QContextMenuEvent request(QContextMenuEvent::Keyboard, inside, field.mapToGlobal(inside));
    QApplication::sendEvent(&field, &request);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    const auto actions = menu->actions();
    const auto entry = std::find_if(actions.begin(), actions.end(), [name](QAction* action) {
        return action->text().section(u'\t', 0, 0) == QString::fromUtf8(name);
    });
    QVERIFY(entry != actions.end());
    QVERIFY((*entry)->isEnabled());
    (*entry)->trigger();
    menu->close();
}

}  // namespace

void InputFieldTest::context_menu_acts_on_the_whole_text() {
    const QString text = numbered_text(kLong);
    field_->setText(text);
    trigger_menu_entry(*field_, "Select All");
    trigger_menu_entry(*field_, "&Copy");
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    trigger_menu_entry(*field_, "Delete");
    QCOMPARE(field_->text(), QString());
    trigger_menu_entry(*field_, "&Undo");
    QCOMPARE(field_->text(), text);
    trigger_menu_entry(*field_, "&Redo");
    QCOMPARE(field_->text(), QString());
}

void InputFieldTest::home_and_end_reach_the_ends() {
    const QString text = numbered_text(kLong);
    field_->setText(text);
    QTest::keyClick(field_.get(), Qt::Key_Home);
    QTest::keyClick(field_.get(), Qt::Key_1);
    QTest::keyClick(field_.get(), Qt::Key_End);
    QTest::keyClick(field_.get(), Qt::Key_2);
    QCOMPARE(field_->text(), u'1' + text + u'2');
    QTest::keyClick(field_.get(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(field_.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field_->text(), text);
}

void InputFieldTest::keys_at_the_window_edges_go_on() {
    const QString text = numbered_text(kLong);
    field_->setText(text);
    const qsizetype start = field_->window_start();
    QVERIFY(start > 0);
    field_->setCursorPosition(0);
    QTest::keyClick(field_.get(), Qt::Key_Left);
    QCOMPARE(field_->selection_start_in_text(), start - 1);
    QVERIFY(field_->window_start() < start - 1);
    field_->setText(text);
    field_->setCursorPosition(0);
    QTest::keyClick(field_.get(), Qt::Key_Backspace);
    QCOMPARE(field_->text(), QString(text).remove(start - 1, 1));
    QTest::keyClick(field_.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field_->text(), text);
    // The same at the window's end, from the start of the text.
    QTest::keyClick(field_.get(), Qt::Key_Home);
    const qsizetype end = field_->QLineEdit::text().size();
    field_->setCursorPosition(static_cast<int>(end));
    QTest::keyClick(field_.get(), Qt::Key_Right);
    QCOMPARE(field_->selection_start_in_text(), end + 1);
    QTest::keyClick(field_.get(), Qt::Key_Home);
    field_->setCursorPosition(static_cast<int>(end));
    QTest::keyClick(field_.get(), Qt::Key_Delete);
    QCOMPARE(field_->text(), QString(text).remove(end, 1));
}

void InputFieldTest::insertion_making_the_text_long_data() {
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<bool>("at_cursor");  // else where the pointer is: after the short text
    for (const auto& [name, entry] : kEntries) {
        QTest::newRow(name) << entry << (entry != Entry::MiddleButton && entry != Entry::Drop);
    }
}

void InputFieldTest::insertion_making_the_text_long() {
    QFETCH(Entry, entry);
    QFETCH(bool, at_cursor);
    const QString inserted = numbered_text(kLong);
    field_->setText(QStringLiteral("x+"));
    field_->setCursorPosition(1);
    if (!enter(entry, *field_, inserted)) QSKIP("this platform has no such way of entry");
    QCOMPARE(field_->text(), at_cursor ? u'x' + inserted + u'+' : QStringLiteral("x+") + inserted);
    QVERIFY(laid_out(*field_) <= InputField::kWindowLength + 1);
    QTest::keyClick(field_.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field_->text(), QStringLiteral("x+"));
}

void InputFieldTest::long_text_set_past_the_field_is_windowed() {
    const QString text = numbered_text(kLong);
    field_->QLineEdit::setText(text);
    QTRY_VERIFY(field_->windowed());
    QCOMPARE(field_->text(), text);
    // Set past the field while windowed, the short text is the whole text.
    field_->QLineEdit::setText(QStringLiteral("x^2"));
    QVERIFY(!field_->windowed());
    QCOMPARE(field_->text(), QStringLiteral("x^2"));
}

void InputFieldTest::faulty_token_far_from_the_window_is_selected() {
    reset_engine();
    RecordingSink sink;
    const auto window = open_window(sink);
    QVERIFY(window != nullptr);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    enter_parabola_and_line(*window);
    InputField& f1 = *window->input(WidgetId::F1Input);
    f1.setText(QStringLiteral("wurzel(x)") + QStringLiteral("+x").repeated(kLong));
    click(*window, WidgetId::PlotButton);
    QCOMPARE(sink.messages.size(), 1);
    QCOMPARE(QApplication::focusWidget(), &f1);
    QCOMPARE(f1.selectedText(), QStringLiteral("wurzel"));
    QCOMPARE(f1.selection_start_in_text(), 0);
}

// The longest function an input takes is drawn on the worker while the window takes input, and
// an edit cancels the drawing; a long one is drawn and searched whole.
void InputFieldTest::long_function_is_plotted_and_its_work_cancelled() {
    reset_engine();
    RecordingSink sink;
    const auto window = open_window(sink);
    QVERIFY(window != nullptr);
    enter_parabola_and_line(*window);
    InputField& f1 = *window->input(WidgetId::F1Input);
    f1.setText(QStringLiteral("x+").repeated(kMaxInputLength / 2 - 1) + u'x');
    QTest::mouseClick(window->button(WidgetId::PlotButton), Qt::LeftButton);
    QVERIFY(window->work_running());
    type_into(*window, WidgetId::F2Input, QStringLiteral("3"));
    QCOMPARE(window->input(WidgetId::F2Input)->text(), QStringLiteral("3"));
    QVERIFY(wait_for_work(*window, 60000));
    QCOMPARE(sink.messages, QStringList{});
    // 0 + 0 + ... + x - 1 crosses 3 at x = 4, inside the range typed next.
    f1.setText(QStringLiteral("0+").repeated(kLong) + QStringLiteral("x-1"));
    type_into(*window, WidgetId::XMaxInput, QStringLiteral("5"));
    click(*window, WidgetId::PlotButton);
    click(*window, WidgetId::IntersectButton);
    QCOMPARE(sink.messages, QStringList{});
    QCOMPARE(window->result_list()->rowCount(), 1);
    QCOMPARE(window->result_list()->item(0, 0)->text(), QStringLiteral("4.0000000000"));
}

QTEST_MAIN(InputFieldTest)
#include "input_field_test.moc"
