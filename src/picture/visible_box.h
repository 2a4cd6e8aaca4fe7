#pragma once

#include <QRect>
#include <QSize>
#include <cstdint>
#include <optional>

namespace schnittpunkt {

// The part of the box [left, left + width) x [top, top + height) inside a picture of the given
// size, in 64 bits so that no edge overflows; nothing when none of it is inside.
std::optional<QRect> visible_box(int64_t left, int64_t top, int64_t width, int64_t height,
                                 QSize picture);

}  // namespace schnittpunkt
