#include "plot/clip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace schnittpunkt {

namespace {

// One Liang-Barsky boundary: p is the rate at which the line approaches it, q the room left.
bool narrow(double p, double q, double& t_enter, double& t_leave) {
    if (p == 0.0) return q >= 0.0;
    const double t = q / p;
    if (p < 0.0) {
        t_enter = std::max(t_enter, t);
    } else {
        t_leave = std::min(t_leave, t);
    }
    return t_enter <= t_leave;
}

// A line is stepped one pixel at a time along its major axis; the other coordinate is the line's
// value there, rounded.
struct Stepping {
    double start_major;
    double start_minor;
    double slope;  // minor per major
    bool forward;
    int32_t last_major;
    int32_t last_minor;

    int32_t major_pixel(double major) const {
        return static_cast<int32_t>(std::clamp(major, 0.0, static_cast<double>(last_major)));
    }
    int32_t minor_pixel(double major) const {
        const double minor = std::round(start_minor + (major - start_major) * slope);
        return static_cast<int32_t>(std::clamp(minor, 0.0, static_cast<double>(last_minor)));
    }
    // The first whole step at or after a cut where the line enters, the last one before it leaves.
    double step_after(double major) const { return forward ? std::ceil(major) : std::floor(major); }
    double step_before(double major) const {
        return forward ? std::floor(major) : std::ceil(major);
    }
};

}  // namespace

std::optional<LineEnds> clip_line(const PixelSegment& segment, int32_t width, int32_t height,
                                  double margin) {
    if (width <= 0 || height <= 0) return std::nullopt;
    // Differences of two 32-bit values are exact in double.
    const double x1 = segment.x1;
    const double y1 = segment.y1;
    const double dx = static_cast<double>(segment.x2) - x1;
    const double dy = static_cast<double>(segment.y2) - y1;
    double t_enter = 0.0;
    double t_leave = 1.0;
    if (!narrow(-dx, x1 + margin, t_enter, t_leave) ||
        !narrow(dx, width - 1 + margin - x1, t_enter, t_leave) ||
        !narrow(-dy, y1 + margin, t_enter, t_leave) ||
        !narrow(dy, height - 1 + margin - y1, t_enter, t_leave)) {
        return std::nullopt;
    }
    LineEnds ends{x1, y1, static_cast<double>(segment.x2), static_cast<double>(segment.y2)};
    if (t_enter > 0.0) {
        ends.x1 = x1 + t_enter * dx;
        ends.y1 = y1 + t_enter * dy;
    }
    if (t_leave < 1.0) {
        ends.x2 = x1 + t_leave * dx;
        ends.y2 = y1 + t_leave * dy;
    }
    return ends;
}

std::optional<PixelSegment> clip_to_image(const PixelSegment& segment, int32_t width,
                                          int32_t height) {
    // A line shows in a pixel whose centre lies within half a pixel of it.
    const auto ends = clip_line(segment, width, height, 0.5);
    if (!ends) return std::nullopt;
    const bool start_cut = ends->x1 != segment.x1 || ends->y1 != segment.y1;
    const bool end_cut = ends->x2 != segment.x2 || ends->y2 != segment.y2;
    if (!start_cut && !end_cut) return segment;

    const double dx = static_cast<double>(segment.x2) - segment.x1;
    const double dy = static_cast<double>(segment.y2) - segment.y1;
    const bool x_major = std::abs(dx) >= std::abs(dy);
    const Stepping s = x_major ? Stepping{double(segment.x1), double(segment.y1), dy / dx, dx > 0,
                                          width - 1,          height - 1}
                               : Stepping{double(segment.y1), double(segment.x1), dx / dy, dy > 0,
                                          height - 1,         width - 1};
    const double first = start_cut ? s.step_after(x_major ? ends->x1 : ends->y1) : s.start_major;
    const double last = end_cut ? s.step_before(x_major ? ends->x2 : ends->y2)
                                : (x_major ? segment.x2 : segment.y2);
    // The line crosses a corner of the image between two whole steps.
    if (s.forward ? first > last : first < last) return std::nullopt;
    PixelSegment visible = segment;
    if (start_cut) {
        (x_major ? visible.x1 : visible.y1) = s.major_pixel(first);
        (x_major ? visible.y1 : visible.x1) = s.minor_pixel(first);
    }
    if (end_cut) {
        (x_major ? visible.x2 : visible.y2) = s.major_pixel(last);
        (x_major ? visible.y2 : visible.x2) = s.minor_pixel(last);
    }
    return visible;
}

}  // namespace schnittpunkt
