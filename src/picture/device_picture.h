#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

namespace schnittpunkt {

// A plot picture is drawn at the screen's device pixel ratio: its pixels are device pixels,
// while everything drawn on it is placed in logical pixels (the view's size, the mapped
// points), which QPainter scales.

// A picture for a view of the given logical size: device pixels rounded up, so that a fill of
// the whole view covers every pixel. Not filled: every drawing starts with a blanking.
QImage make_device_picture(QSize logical, qreal device_pixel_ratio);

// The logical size of such a picture (the view's size it was made for).
QSize logical_size(const QImage& picture);

// The device pixels that a box of logical pixels touches, edges rounded outward.
QRect device_box(const QRect& logical, qreal device_pixel_ratio);

}  // namespace schnittpunkt
