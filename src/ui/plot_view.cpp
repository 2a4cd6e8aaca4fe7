#include "ui/plot_view.h"

#include <QPaintEvent>
#include <QPainter>

#include "plot/device_picture.h"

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
    image_ = &image;
    resize(logical_size(image));
    update();
}

const QImage& PlotView::image() const {
    static const QImage none;
    return image_ != nullptr ? *image_ : none;
}

void PlotView::paintEvent(QPaintEvent* event) {
    if (image_ == nullptr) return;
    QPainter painter(this);
    // Only what needs painting, pixel for pixel when the picture has the screen's ratio.
    const QRect area = event->rect();
    const qreal ratio = image_->devicePixelRatio();
    painter.drawImage(QRectF(area), *image_,
                      QRectF(area.x() * ratio, area.y() * ratio, area.width() * ratio,
                             area.height() * ratio));
}

}  // namespace schnittpunkt
