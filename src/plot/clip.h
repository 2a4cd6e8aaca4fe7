#pragma once

#include <cstdint>
#include <optional>

namespace schnittpunkt {

struct PixelSegment {
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
    friend bool operator==(const PixelSegment&, const PixelSegment&) = default;
};

// The part of a segment that a one-pixel line shows on an image of width x height pixels, its
// endpoints rounded to the nearest pixels inside the image; nothing when the line misses it.
// An endpoint inside the image stays exactly where it is.
std::optional<PixelSegment> clip_to_image(const PixelSegment& segment, int32_t width,
                                          int32_t height);

}  // namespace schnittpunkt
