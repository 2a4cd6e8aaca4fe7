/*
 * Follows the application's focus changes and lays a masked overlay around the focused widget. An
 * event filter on that widget places the ring again when it moves, resizes, shows or hides.
 */
#include "ui/focus_ring.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace schnittpunkt {

FocusRing::FocusRing(QWidget& window, QWidget& area)
    : QWidget(&area), window_(window), area_(area) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { follow(now); });
}

void FocusRing::follow(QWidget* focused) {
    // The old target loses the filter first, so one widget at a time drives the ring; the QPointer
    // is null if it was destroyed.
    if (target_) target_->removeEventFilter(this);
    target_ = focused != nullptr && focused != this && focused->window() == &window_ &&
                      area_.isAncestorOf(focused)
                  ? focused
                  : nullptr;
    if (!target_) {
        hide();
        return;
    }
    // Moves and resizes of the widget (each layout) carry the ring along.
    target_->installEventFilter(this);
    place();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    if (watched == target_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                               event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        place();
    }
    return false;
}

void FocusRing::place() {
    if (!target_ || !target_->isVisible()) {
        hide();
        return;
    }
    // The target may be nested deeper, so its corner is mapped into the area, the ring's parent. A
    // 100 x 20 widget at (10, 10) gets a 104 x 24 ring at (8, 8).
    const QRect box(target_->mapTo(&area_, QPoint(0, 0)), target_->size());
    setGeometry(box.adjusted(-kWidth, -kWidth, kWidth, kWidth));
    // A ring with a hole: the widget inside shows and repaints on its own.
    setMask(QRegion(rect()).subtracted(QRegion(rect().adjusted(kWidth, kWidth, -kWidth, -kWidth))));
    show();
    raise();
}

void FocusRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Fills everything; the mask leaves only the band visible.
    painter.fillRect(rect(), palette().color(QPalette::Highlight));
}

}  // namespace schnittpunkt
