#pragma once

#include <QImage>
#include <cstdint>

namespace schnittpunkt {

// An RGB32 image for drawing a picture once, its pixels in huge pages where the system gives
// them: a 3840 x 2160 picture is 33 MB, and faulting that in 4 KiB pages costs about as much
// as drawing and encoding it. A null image when the memory cannot be had.
QImage large_image(int32_t width, int32_t height);

}  // namespace schnittpunkt
