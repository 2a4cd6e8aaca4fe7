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

struct LineEnds {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    friend bool operator==(const LineEnds&, const LineEnds&) = default;
};

// The part of a segment that lies within `margin` pixels of the pixel centres of an image of
// width x height pixels, that is in [-margin, width - 1 + margin] x [-margin, height - 1 + margin],
// as points on the segment in its direction; an end inside that rectangle stays exactly where it
// is. Nothing when the segment passes the rectangle by.
std::optional<LineEnds> clip_line(const PixelSegment& segment, int32_t width, int32_t height,
                                  double margin);

// The same cut at the pixels' outer edges, with each cut end moved to the nearest whole step of
// the line inside the image: what a one-pixel line shows, as whole pixels.
std::optional<PixelSegment> clip_to_image(const PixelSegment& segment, int32_t width,
                                          int32_t height);

}  // namespace schnittpunkt
