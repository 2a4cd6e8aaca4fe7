#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "plot/canvas.h"

namespace schnittpunkt {

inline constexpr size_t kBandBytes = size_t{1} << 20;

// The picture that `draw` makes on a QImageCanvas of width x height, as the bytes of a PNG file
// like png_picture's. `draw` runs once; what it drew is then drawn again a band of about
// `band_bytes` at a time, each band encoded before the next is drawn, so that a picture of any
// size touches only a few megabytes of memory (a picture of one band is drawn whole). Nullopt
// when the system does not give the memory for the bands; empty when the file cannot be
// encoded. Throws std::bad_alloc when the memory runs out while drawing or for the file.
std::optional<QByteArray> banded_png_picture(int32_t width, int32_t height,
                                             const std::function<void(Canvas&)>& draw,
                                             size_t band_bytes = kBandBytes);

}  // namespace schnittpunkt
