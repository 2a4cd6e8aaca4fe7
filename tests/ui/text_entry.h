/*
 * Plays one text into a QLineEdit along each of the routes listed in Entry, so that a test can
 * check that they all end alike. enter() puts the text on the clipboard for the paste routes, or
 * into the event itself for drop and input method, and then sends the events a user would cause.
 * kEntries gives the routes readable names to loop over. The clipboard belongs to the whole
 * application, so what a paste route puts there stays after the call.
 */
#pragma once

// The ways text enters an input, as a user's events make them.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QtTest>
#include <utility>

namespace schnittpunkt::test {

enum class Entry { CtrlV, ShiftInsert, ContextMenu, MiddleButton, Drop, InputMethod };

// Matches by prefix because Qt appends the shortcut to the text of its standard menu entries. The
// "&" is part of the text, and a translated menu would not match, giving nullptr.
inline QAction* paste_action(QMenu& menu) {
    for (QAction* action : menu.actions()) {
        if (action->text().startsWith(QStringLiteral("&Paste"))) return action;
    }
    return nullptr;
}

// Puts `text` into `edit` the way `entry` does; false when this platform has no such way.
inline bool enter(Entry entry, QLineEdit& edit, const QString& text) {
    QClipboard& clipboard = *QGuiApplication::clipboard();
    const QPoint inside(edit.width() / 2, edit.height() / 2);
    switch (entry) {
        case Entry::CtrlV:
            clipboard.setText(text);
            QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
            return true;
        case Entry::ShiftInsert:
            clipboard.setText(text);
            QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
            return true;
        case Entry::ContextMenu: {
            clipboard.setText(text);
            // The menu of a line edit is shown without blocking, so it is already the active popup
            // when sendEvent returns.
            QContextMenuEvent request(QContextMenuEvent::Keyboard, inside,
                                      edit.mapToGlobal(inside));
            QApplication::sendEvent(&edit, &request);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr || paste_action(*menu) == nullptr) return false;
            paste_action(*menu)->trigger();
            menu->close();
            return true;
        }
        case Entry::MiddleButton:
            // The selection clipboard belongs to platforms such as X11; elsewhere there is nothing
            // for a middle click to paste.
            if (!clipboard.supportsSelection()) return false;
            clipboard.setText(text, QClipboard::Selection);
            QTest::mouseClick(&edit, Qt::MiddleButton, {}, inside);
            return true;
        case Entry::Drop: {
            QMimeData data;
            data.setText(text);
            // The enter event must come first: Qt hands a drop to the widget that accepted the
            // drag. Both events only point to `data`, which outlives them here because sendEvent
            // is synchronous.
            QDragEnterEvent enter(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&edit, &enter);
            QDropEvent drop(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&edit, &drop);
            return true;
        }
        case Entry::InputMethod: {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(&edit, &commit);
            return true;
        }
    }
    return false;
}

inline const std::pair<const char*, Entry> kEntries[] = {{"Ctrl+V", Entry::CtrlV},
                                                         {"Shift+Insert", Entry::ShiftInsert},
                                                         {"context menu", Entry::ContextMenu},
                                                         {"middle button", Entry::MiddleButton},
                                                         {"drop", Entry::Drop},
                                                         {"input method", Entry::InputMethod}};

}  // namespace schnittpunkt::test

// Lets an Entry be a column of a data-driven test; the macro has to stand outside every namespace.
Q_DECLARE_METATYPE(schnittpunkt::test::Entry)
