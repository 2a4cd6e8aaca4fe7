/*
 * Cuts the box to the picture with exclusive right and bottom edges, so a box without width or
 * height gives nothing.
 */
#include "picture/visible_box.h"

#include <algorithm>

namespace schnittpunkt {

std::optional<QRect> visible_box(int64_t left, int64_t top, int64_t width, int64_t height,
                                 QSize picture) {
    const int64_t x1 = std::max<int64_t>(left, 0);
    const int64_t y1 = std::max<int64_t>(top, 0);
    // With left -3, width 10 and a picture 5 wide, x1 is 0 and x2 is 5.
    const int64_t x2 = std::min<int64_t>(left + width, picture.width());
    const int64_t y2 = std::min<int64_t>(top + height, picture.height());
    if (x1 >= x2 || y1 >= y2) return std::nullopt;
    return QRect(static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2 - x1),
                 static_cast<int>(y2 - y1));
}

}  // namespace schnittpunkt
