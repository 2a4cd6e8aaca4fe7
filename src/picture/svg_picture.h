#pragma once

#include <QByteArray>
#include <cstdint>
#include <functional>

#include "plot/canvas.h"

namespace schnittpunkt {

// The picture that `draw` makes on a canvas of width x height pixels, as an SVG document whose
// size and view box are those pixels; lines are vector paths (see VectorCanvas). Empty when it
// cannot be made; std::bad_alloc when the memory left cannot hold it.
QByteArray svg_picture(int32_t width, int32_t height, const std::function<void(Canvas&)>& draw);

}  // namespace schnittpunkt
