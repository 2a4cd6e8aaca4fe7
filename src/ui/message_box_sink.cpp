#include "ui/message_box_sink.h"

#include <QMessageBox>
#include <QPushButton>
#include <new>

#include "messages/visible_text.h"
#include "ui/engine_text.h"

namespace schnittpunkt {

void show_message_box(QWidget* owner, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, owner);
    box.setWindowModality(Qt::ApplicationModal);
    box.button(QMessageBox::Ok)->setIcon(QIcon());  // no icon anywhere in the box
    box.exec();
}

void MessageBoxSink::show_message(std::string_view title, std::string_view text) {
    try {
        show_message_box(owner_, from_engine_text(visible_text(title)),
                         from_engine_text(visible_text(text)));
    } catch (const std::bad_alloc&) {
        // Not even the box fits in the memory left: the window goes on without it.
    }
}

}  // namespace schnittpunkt
