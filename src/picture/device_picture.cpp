#include "picture/device_picture.h"

#include <cmath>

namespace schnittpunkt {
namespace {

// Products such as 545 * 1.1 carry rounding noise that must not add a device pixel.
constexpr double kNoise = 1e-6;

int device_edge_up(int logical, qreal ratio) {
    return static_cast<int>(std::ceil(logical * ratio - kNoise));
}

int device_edge_down(int logical, qreal ratio) {
    return static_cast<int>(std::floor(logical * ratio + kNoise));
}

}  // namespace

QImage make_device_picture(QSize logical, qreal ratio) {
    QImage picture(device_edge_up(logical.width(), ratio), device_edge_up(logical.height(), ratio),
                   QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

QSize logical_size(const QImage& picture) {
    const qreal ratio = picture.devicePixelRatio();
    if (ratio == 1.0) return picture.size();
    // Rounded up when made, so the logical size is the largest that fits.
    return QSize(static_cast<int>(std::floor(picture.width() / ratio + kNoise)),
                 static_cast<int>(std::floor(picture.height() / ratio + kNoise)));
}

QRect device_box(const QRect& logical, qreal ratio) {
    const int left = device_edge_down(logical.left(), ratio);
    const int top = device_edge_down(logical.top(), ratio);
    return QRect(QPoint(left, top),
                 QPoint(device_edge_up(logical.left() + logical.width(), ratio) - 1,
                        device_edge_up(logical.top() + logical.height(), ratio) - 1));
}

}  // namespace schnittpunkt
