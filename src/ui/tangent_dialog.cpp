/*
 * Builds a small dialog that shows a tangent's equation, slope and intercept. The texts are
 * converted once in the constructor; the copy button takes the whole equation and leaves the
 * dialog open, while the other two buttons end it. The dialog does not change f2 itself: the
 * caller learns the choice from the result of exec() and reads line().
 */
#include "ui/tangent_dialog.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "analysis/tangent.h"
#include "ui/engine_text.h"

namespace schnittpunkt {

TangentDialog::TangentDialog(QWidget* parent, const QString& function_name, const QString& x_text,
                             const Tangent& tangent)
    : QDialog(parent),
      equation_(QStringLiteral("y = ") + from_engine_text(tangent.line)),
      line_(from_engine_text(tangent.line)) {
    setWindowTitle(QStringLiteral("Tangente"));
    auto* layout = new QVBoxLayout(this);
    // Both texts go into one arg() call, so a percent sign with a digit in the first is not taken
    // for a place marker.
    auto* heading = new QLabel(
        QStringLiteral("Tangente an %1 im Punkt x = %2:").arg(function_name, x_text), this);
    layout->addWidget(heading);
    // Read-only but selectable, so that a part of it can be copied as well.
    shown_ = new QLineEdit(equation_, this);
    shown_->setReadOnly(true);
    shown_->setAccessibleName(QStringLiteral("Tangente"));
    heading->setBuddy(shown_);
    layout->addWidget(shown_);
    layout->addWidget(
        new QLabel(QStringLiteral("Steigung m = %1, Achsenabschnitt b = %2")
                       .arg(from_engine_text(tangent.slope), from_engine_text(tangent.intercept)),
                   this));
    auto* buttons = new QDialogButtonBox(this);
    copy_ = buttons->addButton(QStringLiteral("&Kopieren"), QDialogButtonBox::ActionRole);
    into_f2_ =
        buttons->addButton(QStringLiteral("In f&2 \u00fcbernehmen"), QDialogButtonBox::AcceptRole);
    QPushButton* close =
        buttons->addButton(QStringLiteral("&Schlie\u00dfen"), QDialogButtonBox::RejectRole);
    // Enter closes the dialog without touching f2. The focus set at the end belongs to this: push
    // buttons in a dialog are auto-default, so another one holding the focus would take Enter
    // over.
    close->setDefault(true);
    connect(copy_, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(equation_); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    close->setFocus();
}

}  // namespace schnittpunkt
