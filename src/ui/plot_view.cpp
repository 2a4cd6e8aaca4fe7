#include "ui/plot_view.h"

#include <QPaintEvent>
#include <QPainter>

#include "picture/device_picture.h"

namespace schnittpunkt {

PlotView::PlotView(QWidget* parent)
    : QWidget(parent),
      save_action_(add_window_action(QStringLiteral("Bild &speichern \u2026"), QKeySequence::Save)),
      print_action_(add_window_action(QStringLiteral("&Drucken \u2026"), QKeySequence::Print)) {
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
    painter.drawImage(
        QRectF(area), *image_,
        QRectF(area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio));
}

}  // namespace schnittpunkt
