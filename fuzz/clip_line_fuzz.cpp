// The line clipping of the QImage canvas on arbitrary segments and image sizes: what it keeps
// lies inside the image, on the segment, in the segment's direction, with inside endpoints
// untouched; what it drops misses the image.

#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "plot/clip.h"

using namespace schnittpunkt;

namespace {

using Wide = __int128;

struct Point {
    int64_t x;
    int64_t y;
};

bool inside(Point p, int32_t width, int32_t height) {
    return p.x >= 0 && p.x < width && p.y >= 0 && p.y < height;
}

std::string describe(const PixelSegment& s, int32_t width, int32_t height) {
    return std::to_string(s.x1) + "," + std::to_string(s.y1) + " - " + std::to_string(s.x2) + "," +
           std::to_string(s.y2) + " in " + std::to_string(width) + "x" + std::to_string(height);
}

// Twice the signed area of (a, b, p): exact for 32-bit coordinates.
Wide cross(Point a, Point b, Point p) {
    return Wide(b.x - a.x) * (p.y - a.y) - Wide(b.y - a.y) * (p.x - a.x);
}

// Whether the segment touches the rectangle of pixel centres [0, w-1] x [0, h-1].
bool meets_pixel_centres(Point a, Point b, int32_t width, int32_t height) {
    if (std::max(a.x, b.x) < 0 || std::min(a.x, b.x) > width - 1 || std::max(a.y, b.y) < 0 ||
        std::min(a.y, b.y) > height - 1) {
        return false;
    }
    const Point corners[4] = {{0, 0}, {width - 1, 0}, {0, height - 1}, {width - 1, height - 1}};
    bool positive = false;
    bool negative = false;
    for (Point c : corners) {
        Wide side = cross(a, b, c);
        positive |= side >= 0;
        negative |= side <= 0;
    }
    return positive && negative;
}

void check_kept(const PixelSegment& s, const PixelSegment& kept, int32_t width, int32_t height) {
    const Point a{s.x1, s.y1}, b{s.x2, s.y2};
    const Point p{kept.x1, kept.y1}, q{kept.x2, kept.y2};
    const std::string what = describe(s, width, height) + " kept " + describe(kept, width, height);
    if (!inside(p, width, height) || !inside(q, width, height))
        fuzz::fail("clipped line leaves the image", what);
    if (inside(a, width, height) && (p.x != a.x || p.y != a.y))
        fuzz::fail("an inside start moved", what);
    if (inside(b, width, height) && (q.x != b.x || q.y != b.y))
        fuzz::fail("an inside end moved", what);
    for (Point r : {p, q}) {
        if (r.x < std::min(a.x, b.x) || r.x > std::max(a.x, b.x) || r.y < std::min(a.y, b.y) ||
            r.y > std::max(a.y, b.y)) {
            fuzz::fail("clipped endpoint lies beyond the segment", what);
        }
        // Rounding to pixels moves a point by at most half a pixel each way.
        const long double length =
            std::hypot(static_cast<long double>(b.x - a.x), static_cast<long double>(b.y - a.y));
        if (length > 0 && std::fabs(static_cast<long double>(cross(a, b, r))) > 0.75L * length) {
            fuzz::fail("clipped endpoint lies off the line", what);
        }
    }
    if (Wide(q.x - p.x) * (b.x - a.x) + Wide(q.y - p.y) * (b.y - a.y) < 0) {
        fuzz::fail("clipping reversed the line", what);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InputReader input(data, size);
    // Sizes beyond 4000 matter as little as the sign: every view the window can have fits.
    const int32_t width = static_cast<int16_t>(input.take_u16()) % 4001;
    const int32_t height = static_cast<int16_t>(input.take_u16()) % 4001;
    PixelSegment s;
    s.x1 = static_cast<int32_t>(input.take_u16() | uint32_t(input.take_u16()) << 16);
    s.y1 = static_cast<int32_t>(input.take_u16() | uint32_t(input.take_u16()) << 16);
    s.x2 = static_cast<int32_t>(input.take_u16() | uint32_t(input.take_u16()) << 16);
    s.y2 = static_cast<int32_t>(input.take_u16() | uint32_t(input.take_u16()) << 16);

    const std::optional<PixelSegment> kept = clip_to_image(s, width, height);
    const Point a{s.x1, s.y1}, b{s.x2, s.y2};
    if (kept) {
        check_kept(s, *kept, width, height);
    } else if (width > 0 && height > 0 && meets_pixel_centres(a, b, width, height)) {
        fuzz::fail("a line through the image was dropped", describe(s, width, height));
    }
    if (inside(a, width, height) && inside(b, width, height) && !(kept && *kept == s)) {
        fuzz::fail("a line inside the image was changed", describe(s, width, height));
    }
    return 0;
}
