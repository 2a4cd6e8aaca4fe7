#include "ui/plot_view.h"

#include <QPainter>

namespace schnittpunkt {

PlotView::PlotView(QWidget* parent)
    : QWidget(parent),
      save_action_(add_window_action(QStringLiteral("Bild speichern \u2026"), QKeySequence::Save)),
      print_action_(add_window_action(QStringLiteral("Drucken \u2026"), QKeySequence::Print)) {
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(save_action_, &QAction::triggered, this, &PlotView::save_requested);
    connect(print_action_, &QAction::triggered, this, &PlotView::print_requested);
}

// The shortcut works anywhere in the window, not only while the picture has the focus.
QAction* PlotView::add_window_action(const QString& text, const QKeySequence& shortcut) {
    auto* action = new QAction(text, this);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    return action;
}

void PlotView::set_image(const QImage& image) {
    image_ = image;
    resize(image.size());
    update();
}

void PlotView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
}

}  // namespace schnittpunkt
