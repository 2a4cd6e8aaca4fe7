#include "ui/plot_view.h"

#include <QPainter>

namespace schnittpunkt {

PlotView::PlotView(QWidget* parent)
    : QWidget(parent), save_action_(new QAction(QStringLiteral("Bild speichern \u2026"), this)) {
    save_action_->setShortcut(QKeySequence::Save);
    save_action_->setShortcutContext(Qt::WindowShortcut);
    addAction(save_action_);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(save_action_, &QAction::triggered, this, &PlotView::save_requested);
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
